#include "KeyFocusItem.h"

#include <QFocusEvent>

namespace deskfish {

KeyFocusItem::KeyFocusItem(QQuickItem* parent) : QQuickItem(parent) {}

void KeyFocusItem::focusByPointer() {
    forceActiveFocus(Qt::MouseFocusReason);
    set_key_focus(false);
}

void KeyFocusItem::focusInEvent(QFocusEvent* event) {
    QQuickItem::focusInEvent(event);
    const Qt::FocusReason reason = event->reason();
    set_key_focus(reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
                  reason == Qt::ShortcutFocusReason);
}

void KeyFocusItem::focusOutEvent(QFocusEvent* event) {
    QQuickItem::focusOutEvent(event);
    set_key_focus(false);
}

void KeyFocusItem::set_key_focus(bool on) {
    if (_key_focus == on) return;
    _key_focus = on;
    emit keyFocusChanged();
}

}  // namespace deskfish
