/*
 * Steers keyboard focus within one window. An event filter notes whether the pointer or the keys
 * were used last and takes Tab away from Qt, while navigate() moves between the controls of the
 * topmost visible layer, or of the whole window when no layer shows. Focus changes and layer
 * changes queue a single deferred check(), which puts the focus back inside that layer if it is
 * elsewhere. The last control focused in a layer is remembered, so closing a dialog returns the
 * focus to where it was beneath it.
 */
#include "KeyboardFocus.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace deskfish {
namespace {

// Children in the order they are drawn: by z, ties in declaration order.
QList<QQuickItem*> paint_order(const QQuickItem* item) {
    QList<QQuickItem*> children = item->childItems();
    // The sort has to be stable: children of equal z must keep their declaration order, or the
    // wrong layer could count as topmost.
    std::stable_sort(children.begin(), children.end(),
                     [](const QQuickItem* a, const QQuickItem* b) { return a->z() < b->z(); });
    return children;
}

// A layer is added before its descendants, so a nested layer comes after the one holding it and
// the last entry is the top one. A hidden item ends the walk for its whole subtree.
void collect_layers(QQuickItem* item, QList<QQuickItem*>& out) {
    if (!item->isVisible()) return;
    if (KeyboardFocus::is_layer(item)) out.append(item);
    for (QQuickItem* child : paint_order(item)) collect_layers(child, out);
}

// Reading order is the order of the item tree: screens lay their controls out top to bottom
// and left to right in the order they declare them.
void collect_controls(QQuickItem* item, QList<QQuickItem*>& out) {
    // Children are taken in declaration order, not by z, because this list is also the Tab order.
    // A control's own children are searched too.
    if (!item->isVisible()) return;
    for (QQuickItem* child : item->childItems()) {
        if (KeyboardFocus::is_control(child)) out.append(child);
        collect_controls(child, out);
    }
}

// An item counts as containing itself. A null ancestor or a null item gives false.
bool contains(const QQuickItem* ancestor, const QQuickItem* item) {
    for (const QQuickItem* at = item; at; at = at->parentItem())
        if (at == ancestor) return true;
    return false;
}

QRectF scene_rect(const QQuickItem* item) {
    return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
}

// Whether two rectangles share more than half of the lower one's height: the same row.
bool same_row(const QRectF& a, const QRectF& b) {
    // The overlap is negative when the rectangles are apart vertically. With heights 40 and 100,
    // an overlap of 25 is a shared row, as it exceeds half of 40.
    const double overlap = std::min(a.bottom(), b.bottom()) - std::max(a.top(), b.top());
    return overlap > 0.5 * std::min(a.height(), b.height());
}

// Scrolls every list around `item` so that it shows, with a little room around it.
void scroll_into_view(QQuickItem* item) {
    constexpr double ROOM = 24;
    // Goes from the innermost list outwards. The item's place is measured again for each list, so
    // an outer one takes account of the scrolling just done inside it.
    for (QQuickItem* at = item->parentItem(); at; at = at->parentItem()) {
        if (!at->inherits("QQuickFlickable")) continue;
        auto* content = at->property("contentItem").value<QQuickItem*>();
        if (!content) continue;
        // Measured in the content item, which moves with the scrolling, so the rectangle can be
        // compared with contentY directly.
        const QRectF r = item->mapRectToItem(content, QRectF(0, 0, item->width(), item->height()));
        const double view = at->height();
        const double top = at->property("contentY").toDouble();
        double y = top;
        // An item too tall for the view with its margins is aligned by its top, so its start is
        // what shows. Otherwise the list moves as little as needed: with a view of 400 at contentY
        // 0, an item from 500 to 540 gives 540 + 24 - 400 = 164.
        if (r.height() + 2 * ROOM > view || r.top() - ROOM < top)
            y = r.top() - ROOM;
        else if (r.bottom() + ROOM > top + view)
            y = r.bottom() + ROOM - view;
        const double origin = at->property("originY").toDouble();
        // The max keeps the upper limit from falling below the origin when the content is shorter
        // than the view; std::clamp requires its limits in order.
        const double most = origin + std::max(0.0, at->property("contentHeight").toDouble() - view);
        y = std::clamp(y, origin, most);
        if (y != top) at->setProperty("contentY", y);
    }
}

}  // namespace

KeyboardFocus::KeyboardFocus(QObject* parent) : QObject(parent) {}

bool KeyboardFocus::is_control(const QQuickItem* item) {
    return item && item->activeFocusOnTab() && item->isVisible() && item->isEnabled();
}

bool KeyboardFocus::is_layer(const QQuickItem* item) {
    // QML marks a layer with a `focusLayer` property. An item without one gives an invalid
    // QVariant, which reads as false.
    return item && item->property("focusLayer").toBool();
}

void KeyboardFocus::attach(QQuickWindow* window) {
    if (_window == window) return;
    // The old window's filter and connections go first, or its events would still drive this
    // object. Attaching null only detaches.
    if (_window) {
        _window->removeEventFilter(this);
        disconnect(_window, nullptr, this, nullptr);
    }
    _window = window;
    if (!_window) return;
    _window->installEventFilter(this);
    connect(_window, &QQuickWindow::activeFocusItemChanged, this, &KeyboardFocus::on_focus_changed);
    // The new window may already have a layer open or no focused control, so it gets a check
    // without waiting for a change.
    schedule_check();
}

void KeyboardFocus::set_pointer_active(bool on) {
    if (_pointer_active == on) return;
    _pointer_active = on;
    emit pointerActiveChanged();
}

void KeyboardFocus::set_ring_visible(bool on) {
    if (_ring_visible == on) return;
    _ring_visible = on;
    emit ringVisibleChanged();
}

bool KeyboardFocus::eventFilter(QObject* watched, QEvent* event) {
    if (watched != _window) return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        // The press position is stored as well, so a move reported at the same spot afterwards is
        // not taken for a real one.
        _pointer = static_cast<QMouseEvent*>(event)->position();
        set_ring_visible(false);
        set_pointer_active(true);
        break;
    case QEvent::TouchBegin:
        set_ring_visible(false);
        break;
    case QEvent::MouseMove: {
        // A move to where the pointer already was (a platform's replay) is no move.
        const QPointF at = static_cast<QMouseEvent*>(event)->position();
        if (at != _pointer) {
            _pointer = at;
            set_pointer_active(true);
            emit pointerMoved();
        }
        break;
    }
    case QEvent::KeyPress: {
        const auto* key = static_cast<QKeyEvent*>(event);
        switch (key->key()) {
        // These keys alone do not count as keyboard use: they neither show the ring nor end
        // pointer mode, and they pass on untouched.
        case Qt::Key_Shift:
        case Qt::Key_Control:
        case Qt::Key_Alt:
        case Qt::Key_Meta:
        case Qt::Key_F11:
            return false;
        default:
            break;
        }
        // Must be read before the ring is turned on. It tells navigate() that this key found the
        // ring hidden, so the key only reveals where the focus is.
        _reveal_only = !_ring_visible;
        set_ring_visible(true);
        set_pointer_active(false);
        // Tab never reaches the items: the focus goes round the top layer only.
        if (key->key() == Qt::Key_Backtab ||
            (key->key() == Qt::Key_Tab && key->modifiers().testFlag(Qt::ShiftModifier))) {
            navigate(Qt::Key_Backtab);
            return true;
        }
        if (key->key() == Qt::Key_Tab) {
            navigate(Qt::Key_Tab);
            return true;
        }
        break;
    }
    default:
        break;
    }
    return false;
}

QList<QQuickItem*> KeyboardFocus::visible_layers() const {
    QList<QQuickItem*> layers;
    if (_window) collect_layers(_window->contentItem(), layers);
    return layers;
}

QQuickItem* KeyboardFocus::top_layer() const {
    const QList<QQuickItem*> layers = visible_layers();
    return layers.isEmpty() ? nullptr : layers.constLast();
}

QQuickItem* KeyboardFocus::scope() const {
    // With no layer showing, the window's content item is the scope, so a plain screen needs no
    // `focusLayer`.
    QQuickItem* top = top_layer();
    return top ? top : (_window ? _window->contentItem() : nullptr);
}

QQuickItem* KeyboardFocus::layer_of(QQuickItem* item) const {
    for (QQuickItem* at = item; at; at = at->parentItem())
        if (is_layer(at)) return at;
    return _window ? _window->contentItem() : nullptr;
}

QList<QQuickItem*> KeyboardFocus::controls() const {
    QList<QQuickItem*> out;
    if (QQuickItem* s = scope()) collect_controls(s, out);
    return out;
}

QQuickItem* KeyboardFocus::valid_control(QQuickItem* item, QQuickItem* scope) const {
    // An item can be a good control and still be refused here, when it lies in a layer under the
    // top one.
    return is_control(item) && contains(scope, item) ? item : nullptr;
}

QQuickItem* KeyboardFocus::remembered(QQuickItem* layer) const {
    for (const Remembered& r : _remembered)
        if (r.layer == layer) return r.control;
    return nullptr;
}

void KeyboardFocus::remember(QQuickItem* control) {
    QQuickItem* layer = layer_of(control);
    // Keeps one entry per layer, and clears out those whose layer has been deleted.
    std::erase_if(_remembered, [&](const Remembered& r) { return !r.layer || r.layer == layer; });
    _remembered.push_back({layer, control});
}

void KeyboardFocus::focus(QQuickItem* item) {
    if (!item) return;
    // The focus comes first; the resulting change signal is what makes on_focus_changed() remember
    // the control.
    item->forceActiveFocus(Qt::TabFocusReason);
    scroll_into_view(item);
}

void KeyboardFocus::focusControl(QQuickItem* item) {
    if (valid_control(item, scope())) focus(item);
}

void KeyboardFocus::on_focus_changed() {
    if (!_window) return;
    // Only real controls are remembered, so a layer that holds the focus itself does not replace
    // the control stored for it.
    if (QQuickItem* item = _window->activeFocusItem(); is_control(item)) remember(item);
    schedule_check();
}

void KeyboardFocus::layerChanged() { schedule_check(); }

void KeyboardFocus::schedule_check() {
    // Several changes in one turn of the event loop lead to one check. The zero timer lets the
    // present work finish first, so check() sees the layers as they end up.
    if (_check_queued) return;
    _check_queued = true;
    QTimer::singleShot(0, this, &KeyboardFocus::check);
}

void KeyboardFocus::check() {
    // Cleared first, so that a focus change made by this very check can queue another. That one
    // finds a valid control and stops, so the checks do not go on for ever.
    _check_queued = false;
    if (!_window) return;
    const QList<QQuickItem*> layers = visible_layers();
    QQuickItem* top = layers.isEmpty() ? nullptr : layers.constLast();
    QQuickItem* const in = top ? top : _window->contentItem();
    // A layer that was already showing under the one that closed has been uncovered; one that
    // was not showing has just opened.
    const bool uncovered = top && top != _last_top &&
                           std::any_of(_last_layers.begin(), _last_layers.end(),
                                       [&](const QPointer<QQuickItem>& l) { return l == top; });
    // The record is replaced only after `uncovered` has been worked out from the old one.
    _last_top = top;
    _last_layers.clear();
    for (QQuickItem* layer : layers) _last_layers.append(layer);

    QQuickItem* focused = _window->activeFocusItem();
    // A focus that is already on a control of the scope is left alone, even when the top layer has
    // changed.
    if (valid_control(focused, in)) return;
    const QList<QQuickItem*> list = controls();
    if (list.isEmpty()) {
        // Nothing to press: the layer itself takes the keys, so nothing under it gets them.
        if (top && !contains(top, focused)) top->forceActiveFocus(Qt::OtherFocusReason);
        return;
    }
    // Three choices in order: the remembered control if the layer was uncovered, the scope's
    // `defaultFocus`, then the first control. A layer just opened skips the first, so it starts
    // from its default each time.
    QQuickItem* target = uncovered ? valid_control(remembered(top), in) : nullptr;
    if (!target) target = valid_control(in->property("defaultFocus").value<QQuickItem*>(), in);
    if (!target) target = list.constFirst();
    focus(target);
}

bool KeyboardFocus::scroll(QQuickItem* flickable, int key) {
    if (!flickable) return false;
    constexpr double LINE = 72;
    const double view = flickable->height();
    const double origin = flickable->property("originY").toDouble();
    const double most = origin + flickable->property("contentHeight").toDouble() - view;
    // Content that fits the view leaves the key unhandled. This also keeps the limits below in
    // order for std::clamp.
    if (most <= origin) return false;
    const double y = flickable->property("contentY").toDouble();
    double to = y;
    switch (key) {
    case Qt::Key_Up: to = y - LINE; break;
    case Qt::Key_Down: to = y + LINE; break;
    case Qt::Key_PageUp: to = y - 0.85 * view; break;
    case Qt::Key_PageDown: to = y + 0.85 * view; break;
    case Qt::Key_Home: to = origin; break;
    case Qt::Key_End: to = most; break;
    default: return false;
    }
    // With a view of 400 and content of 1000 from origin 0, the limit is 600: Down at 560 asks for
    // 632 and gets 600. At the limit the key still counts as handled.
    flickable->setProperty("contentY", std::clamp(to, origin, most));
    return true;
}

void KeyboardFocus::focusInView(QQuickItem* flickable, bool last) {
    if (!flickable) return;
    // One pixel of slack on each side lets a control flush with the edge count as inside despite
    // rounding. Controls only partly in view are passed over.
    const QRectF view = scene_rect(flickable).adjusted(-1, -1, 1, 1);
    QQuickItem* pick = nullptr;
    for (QQuickItem* control : controls()) {
        if (!contains(flickable, control) || !view.contains(scene_rect(control))) continue;
        pick = control;
        // Without `last` the first match ends the loop; with it the loop runs on and keeps the
        // final match.
        if (!last) break;
    }
    if (pick) focus(pick);
}

bool KeyboardFocus::navigate(int key) {
    if (!_window) return false;
    const bool reveal = _reveal_only;
    // Used up at once, so the hint covers one step only and a later call moves normally.
    _reveal_only = false;
    QQuickItem* const in = scope();
    const QList<QQuickItem*> list = controls();
    if (list.isEmpty()) return false;
    QQuickItem* current = valid_control(_window->activeFocusItem(), in);
    const bool backwards = key == Qt::Key_Backtab || key == Qt::Key_Up || key == Qt::Key_Left;
    // With nothing valid focused, the direction picks the end to enter from: Tab, Down and Right
    // the first control, the others the last.
    if (!current) {
        focus(backwards ? list.constLast() : list.constFirst());
        return true;
    }
    if (reveal) {
        scroll_into_view(current);
        return true;
    }
    const qsizetype i = list.indexOf(current);
    switch (key) {
    case Qt::Key_Tab:
        // Tab wraps: with five controls, index 4 goes to 5 % 5 = 0. Backtab adds the size before
        // subtracting so that index 0 gives 4 and never a negative index.
        focus(list.at((i + 1) % list.size()));
        return true;
    case Qt::Key_Backtab:
        focus(list.at((i + list.size() - 1) % list.size()));
        return true;
    case Qt::Key_Right:
        // Arrows do not wrap, but at the end the key still counts as handled.
        if (i + 1 < list.size()) focus(list.at(i + 1));
        return true;
    case Qt::Key_Left:
        if (i > 0) focus(list.at(i - 1));
        return true;
    case Qt::Key_Down:
    case Qt::Key_Up: {
        const bool down = key == Qt::Key_Down;
        const QRectF here = scene_rect(current);
        // The first control past this one's row, then the one of its row nearest across.
        QQuickItem* best = nullptr;
        QRectF row;
        // Walks the reading order away from the current control, so Up meets the row above from
        // its last control backwards.
        for (qsizetype j = down ? i + 1 : i - 1; j >= 0 && j < list.size(); j += down ? 1 : -1) {
            const QRectF r = scene_rect(list.at(j));
            if (!best) {
                // A candidate must start below the middle of the current control, or for Up end
                // above it. Going down from one spanning 100 to 140, that means a top of 120 or
                // more.
                const bool beyond = down ? r.top() >= here.bottom() - 0.5 * here.height()
                                         : r.bottom() <= here.top() + 0.5 * here.height();
                if (!beyond || same_row(r, here)) continue;
                best = list.at(j);
                row = r;
                continue;
            }
            // The row is judged by its first control found, and the first one outside it ends the
            // search. Among centres at 100, 300 and 500, a current centre of 320 picks 300; a tie
            // keeps the one met first.
            if (!same_row(r, row)) break;
            if (std::abs(r.center().x() - here.center().x()) <
                std::abs(scene_rect(best).center().x() - here.center().x()))
                best = list.at(j);
        }
        if (best) focus(best);
        return true;
    }
    default:
        return false;
    }
}

}  // namespace deskfish
