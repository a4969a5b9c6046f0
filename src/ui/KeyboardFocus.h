#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtQml/qqmlregistration.h>

#include <vector>

namespace deskfish {

// The one focus model of the game window. It decides where the keyboard focus goes on every
// screen: onto the first sensible control of a screen or layer when it opens, back to where it
// was when a layer above closes, through the controls in reading order by Tab / Shift+Tab and
// the arrows, and never onto a control under a layer.
//
// A control is an item with activeFocusOnTab that is visible and enabled. A layer is an item
// with a `focusLayer` property (FocusLayer.qml: every screen root and every modal panel); the
// last visible one in paint order is on top and holds the focus. A layer may name its
// `defaultFocus`; otherwise its first control in reading order (the order of the item tree)
// takes the focus. The focus frame (`ringVisible`) shows once the keyboard is used and goes at
// the next pointer press; the first Tab or arrow after a press only brings the frame back where
// the focus already is.
class KeyboardFocus : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool ringVisible READ ring_visible NOTIFY ringVisibleChanged)
    // The pointer is what the player is using: it really moved or pressed since the last key.
    // Hover looks wait for it, so a pointer resting where a screen opens (or that the keyboard
    // took over from) does not light a control the keyboard is not on.
    Q_PROPERTY(bool pointerActive READ pointer_active NOTIFY pointerActiveChanged)

public:
    explicit KeyboardFocus(QObject* parent = nullptr);

    bool ring_visible() const { return _ring_visible; }
    bool pointer_active() const { return _pointer_active; }

    // Watches this window's keys, presses and focus; the stage calls it once.
    Q_INVOKABLE void attach(QQuickWindow* window);
    // Moves the focus for Tab, Backtab or an arrow key (a Qt key code); true when the key was
    // used. Up and Down go to the nearest control of the row above or below, Left and Right to
    // the previous or next control in reading order.
    Q_INVOKABLE bool navigate(int key);
    // Puts the focus on `item` (a control of the top layer) and scrolls it into view.
    Q_INVOKABLE void focusControl(QQuickItem* item);
    // Scrolls a Flickable for Up / Down (a line), PageUp / PageDown (most of a page), Home and
    // End; true when the key is one of them and the list is long enough to scroll.
    Q_INVOKABLE static bool scroll(QQuickItem* flickable, int key);
    // After a page key: the focus goes to the first control of `flickable` wholly in view (the
    // last one for `last`), so the arrows go on from what the player sees.
    Q_INVOKABLE void focusInView(QQuickItem* flickable, bool last);
    // A layer was shown or hidden; the focus is looked at once the event loop turns.
    Q_INVOKABLE void layerChanged();
    // The controls of the top layer in reading order.
    Q_INVOKABLE QList<QQuickItem*> controls() const;

    // Null when the window shows no layer.
    QQuickItem* top_layer() const;
    static bool is_control(const QQuickItem* item);
    static bool is_layer(const QQuickItem* item);

signals:
    void ringVisibleChanged();
    void pointerActiveChanged();
    // The pointer really moved over the window. A screen that opens under a resting pointer
    // gets hover events too, with no move: those must not take the keyboard's focus.
    void pointerMoved();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Remembered {
        QPointer<QQuickItem> layer;
        QPointer<QQuickItem> control;
    };

    QQuickItem* scope() const;
    QQuickItem* layer_of(QQuickItem* item) const;
    QQuickItem* valid_control(QQuickItem* item, QQuickItem* scope) const;
    QQuickItem* remembered(QQuickItem* layer) const;
    void remember(QQuickItem* control);
    void on_focus_changed();
    void schedule_check();
    void check();
    void set_ring_visible(bool on);
    void set_pointer_active(bool on);
    void focus(QQuickItem* item);
    QList<QQuickItem*> visible_layers() const;

    QPointer<QQuickWindow> _window;
    bool _ring_visible = false;
    bool _pointer_active = false;
    QPointF _pointer{-1, -1};  // where the last pointer event was, in the window
    // The key being handled came after a pointer press: it shows the frame and moves nothing.
    bool _reveal_only = false;
    bool _check_queued = false;
    QPointer<QQuickItem> _last_top;
    QList<QPointer<QQuickItem>> _last_layers;
    std::vector<Remembered> _remembered;
};

}  // namespace deskfish
