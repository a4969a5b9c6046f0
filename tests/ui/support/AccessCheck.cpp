/*
 * Looks for controls a screen reader could not announce, in two walks over one window that fill
 * the same list. The first follows the visual items and judges what Tab can reach; the second
 * follows the accessibility tree and catches nodes that can be acted on but are not Tab stops.
 * enable_accessibility() has to be called before the check.
 */
#include "support/AccessCheck.h"

#include <QAccessible>
#include <QQuickItem>

#include <functional>

namespace deskfish::test {
namespace {

bool interactive_role(QAccessible::Role role) {
    switch (role) {
    case QAccessible::Button:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::Slider:
    case QAccessible::SpinBox:
    case QAccessible::ComboBox:
    case QAccessible::ListItem:
    case QAccessible::MenuItem:
    case QAccessible::PageTab:
    case QAccessible::Link:
        return true;
    default:
        return false;
    }
}

// Climbs from the item and puts each named ancestor in front, stopping at three names; unnamed
// levels are skipped, so b inside an unnamed row inside panel reads panel/b.
QString where(QQuickItem* item) {
    QString path;
    for (QQuickItem* at = item; at; at = at->parentItem()) {
        if (!at->objectName().isEmpty()) {
            path = at->objectName() + (path.isEmpty() ? QString() : QStringLiteral("/") + path);
            if (path.count(QLatin1Char('/')) >= 2) break;
        }
    }
    return QString::fromLatin1(item->metaObject()->className()) + QStringLiteral(" at ") + path;
}

}  // namespace

void enable_accessibility() { QAccessible::setActive(true); }

QStringList unnamed_interactive(QQuickWindow* window) {
    QStringList out;
    if (!window) return {QStringLiteral("no window")};
    const std::function<void(QQuickItem*)> controls = [&](QQuickItem* item) {
        // A hidden item ends its whole branch, while a disabled one is only passed over itself and
        // its children are still visited.
        if (!item->isVisible()) return;
        if (item->activeFocusOnTab() && item->isEnabled()) {
            QAccessibleInterface* a = QAccessible::queryAccessibleInterface(item);
            const QAccessible::Role role = a ? a->role() : QAccessible::NoRole;
            const QString name = a ? a->text(QAccessible::Name).trimmed() : QString();
            if (role == QAccessible::NoRole || role == QAccessible::Client)
                out << QStringLiteral("no role: ") + where(item);
            else if (name.isEmpty())
                out << QStringLiteral("no name: ") + where(item);
        }
        for (QQuickItem* child : item->childItems()) controls(child);
    };
    controls(window->contentItem());

    const std::function<void(QAccessibleInterface*, int)> tree = [&](QAccessibleInterface* a, int depth) {
        // The depth limit bounds the recursion should the tree be very deep or loop back on
        // itself.
        if (!a || depth > 64 || a->state().invisible) return;
        QAccessibleActionInterface* actions = a->actionInterface();
        const bool acts = actions && !actions->actionNames().isEmpty();
        auto* item = qobject_cast<QQuickItem*>(a->object());
        // Keyboard controls were looked at above.
        const bool seen = item && item->activeFocusOnTab();
        if (!seen && (acts || interactive_role(a->role())) && !a->state().disabled &&
            a->text(QAccessible::Name).trimmed().isEmpty()) {
            // A node's object need not be a QQuickItem; its role number then stands in for the
            // path.
            out << QStringLiteral("no name in the tree: ") +
                       (item ? where(item) : QString::number(static_cast<int>(a->role())));
        }
        for (int i = 0; i < a->childCount(); ++i) tree(a->child(i), depth + 1);
    };
    tree(QAccessible::queryAccessibleInterface(window), 0);
    // Controls with the same class and path give the same text and fold into one line.
    out.removeDuplicates();
    return out;
}

}  // namespace deskfish::test
