#pragma once

#include "screens/StartProblem.h"

#include <QString>

class QQmlEngine;
class QQuickWindow;

namespace deskfish {

// The window that says why the game cannot start (StartProblemWindow.qml).
class StartProblemWindow {
public:
    // Shows the texts and runs until the player dismisses or closes the window, or until
    // `quit_after_ms` (when not negative) has passed, saving a picture to `screenshot` first
    // when one is named. Needs the QGuiApplication. False when the window did not load.
    static bool run(const StartProblemTexts& texts, int quit_after_ms = -1,
                    const QString& screenshot = {});

    // Loads the window into `engine` without showing it; null (and a warning) when it fails.
    static QQuickWindow* load(QQmlEngine& engine, const StartProblemTexts& texts);
};

}  // namespace deskfish
