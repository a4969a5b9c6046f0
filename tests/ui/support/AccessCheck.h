#pragma once

// What a screen reader finds on the window: every control the player can reach or press must
// come with an accessible role and a name.

#include <QQuickWindow>
#include <QStringList>

namespace deskfish::test {

// Turns Qt's accessibility on for the process (the offscreen platform leaves it off), so
// items build their accessible interfaces.
void enable_accessibility();

// One line per interactive item without a role or a name: every visible, enabled control the
// keyboard reaches (activeFocusOnTab), and every visible node of the accessibility tree that
// can be pressed, checked or set. Empty when every one is named.
QStringList unnamed_interactive(QQuickWindow* window);

}  // namespace deskfish::test
