#pragma once

#include <QtQml/qqmlregistration.h>
#include <QQuickItem>

namespace deskfish {

// An item that knows how it got the focus. `keyFocus` holds while it has the active focus
// from the keyboard (Tab, Backtab, the arrow keys through KeyNavigation, a shortcut), which is
// when a focus frame should show; a click or a programmatic forceActiveFocus() draws none.
// QtQuick items say nothing about the reason, and the game's buttons are plain items so that
// the menu starts without loading QtQuick.Controls.
class KeyFocusItem : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool keyFocus READ key_focus NOTIFY keyFocusChanged FINAL)

public:
    explicit KeyFocusItem(QQuickItem* parent = nullptr);

    bool key_focus() const { return _key_focus; }
    // Takes the focus for a pointer press: a frame shown from the keyboard goes away.
    Q_INVOKABLE void focusByPointer();

signals:
    void keyFocusChanged();

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void set_key_focus(bool on);

    bool _key_focus = false;
};

}  // namespace deskfish
