#pragma once

#include <QtQml/qqmlregistration.h>
#include <QQuickItem>

namespace deskfish {

// The base of every control the keyboard can reach: it takes Tab and the arrows (through
// KeyboardFocus), and Enter or Space activate it. By default a key activates on release, once
// however long it is held, like a button; `activateOnPress` activates on the press instead,
// for the mini-games where the moment of the press counts. `keyDown` holds while a key holds
// it down. The game's buttons are plain items so that the menu starts without loading
// QtQuick.Controls.
class KeyFocusItem : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool keyDown READ key_down NOTIFY keyDownChanged FINAL)
    Q_PROPERTY(bool activateOnPress READ activate_on_press WRITE set_activate_on_press NOTIFY
                   activateOnPressChanged FINAL)

public:
    explicit KeyFocusItem(QQuickItem* parent = nullptr);

    bool key_down() const { return _key_down; }
    bool activate_on_press() const { return _activate_on_press; }
    void set_activate_on_press(bool on);
    // Takes the focus for a pointer press.
    Q_INVOKABLE void focusByPointer();

signals:
    // Enter or Space.
    void activated();
    void keyDownChanged();
    void activateOnPressChanged();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void itemChange(ItemChange change, const ItemChangeData& value) override;

private:
    void set_key_down(bool on);

    bool _key_down = false;
    bool _activate_on_press = false;
    int _held_key = 0;
};

}  // namespace deskfish
