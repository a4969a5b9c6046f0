#include "KeyFocusItem.h"

#include <QKeyEvent>

namespace deskfish {
namespace {

bool is_activation_key(int key) {
    return key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter;
}

}  // namespace

KeyFocusItem::KeyFocusItem(QQuickItem* parent) : QQuickItem(parent) {
    setActiveFocusOnTab(true);
}

void KeyFocusItem::set_activate_on_press(bool on) {
    if (_activate_on_press == on) return;
    _activate_on_press = on;
    emit activateOnPressChanged();
}

void KeyFocusItem::focusByPointer() { forceActiveFocus(Qt::MouseFocusReason); }

void KeyFocusItem::keyPressEvent(QKeyEvent* event) {
    if (!is_activation_key(event->key())) {
        QQuickItem::keyPressEvent(event);
        return;
    }
    event->accept();
    if (event->isAutoRepeat()) return;
    if (_activate_on_press) {
        emit activated();
        return;
    }
    _held_key = event->key();
    set_key_down(true);
}

void KeyFocusItem::keyReleaseEvent(QKeyEvent* event) {
    if (!is_activation_key(event->key())) {
        QQuickItem::keyReleaseEvent(event);
        return;
    }
    event->accept();
    // Only the key that pressed it lets it go: Enter released under a held Space is not a click.
    if (event->isAutoRepeat() || !_key_down || event->key() != _held_key) return;
    set_key_down(false);
    emit activated();
}

// A held key that loses the focus or the control lets go without activating it.
void KeyFocusItem::focusOutEvent(QFocusEvent* event) {
    QQuickItem::focusOutEvent(event);
    set_key_down(false);
}

void KeyFocusItem::itemChange(ItemChange change, const ItemChangeData& value) {
    QQuickItem::itemChange(change, value);
    if ((change == ItemEnabledHasChanged && !value.boolValue) ||
        (change == ItemVisibleHasChanged && !value.boolValue))
        set_key_down(false);
}

void KeyFocusItem::set_key_down(bool on) {
    if (_key_down == on) return;
    _key_down = on;
    emit keyDownChanged();
}

}  // namespace deskfish
