/*
 * Shows a start failure in a QML window with an engine and event loop of its own. load() creates
 * the window from the texts and passes it to its caller; run() connects the ways it can end,
 * blocks in exec() and deletes it afterwards.
 */
#include "StartProblemWindow.h"

#include "AppShell.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QTimer>

namespace deskfish {

namespace {

QString qstr(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

QQuickWindow* StartProblemWindow::load(QQmlEngine& engine, const StartProblemTexts& texts) {
    AppShell::prepare_engine(engine);
    QQmlComponent component(&engine, QUrl(QStringLiteral("qrc:/Deskfish/StartProblemWindow.qml")));
    QObject* root = component.createWithInitialProperties({
        {QStringLiteral("title"), qstr(texts.window_title)},
        {QStringLiteral("heading"), qstr(texts.heading)},
        {QStringLiteral("detail"), qstr(texts.detail)},
        {QStringLiteral("advice"), qstr(texts.advice)},
        {QStringLiteral("buttonText"), qstr(texts.button)},
    });
    auto* window = qobject_cast<QQuickWindow*>(root);
    if (window == nullptr) {
        // Nothing left to show it in: the console line the caller printed has to do.
        qWarning("Deskfish: 无法加载提示窗口 %s", qUtf8Printable(component.errorString()));
        // root is null when creation failed, or else an object that is not a window; delete
        // handles both.
        delete root;
        return nullptr;
    }
    // The caller owns the window from here on, so the QML engine's garbage collector must not
    // delete it.
    QQmlEngine::setObjectOwnership(window, QQmlEngine::CppOwnership);
    return window;
}

bool StartProblemWindow::run(const StartProblemTexts& texts, int quit_after_ms,
                             const QString& screenshot) {
    QQmlEngine engine;
    QQuickWindow* window = load(engine, texts);
    if (window == nullptr) return false;
    // QQuickWindow itself has no dismissed() signal, so the connection is made by name at run
    // time.
    QObject::connect(window, SIGNAL(dismissed()), QCoreApplication::instance(), SLOT(quit()),
                     Qt::QueuedConnection);
    if (quit_after_ms >= 0) {
        // The window is the timer's context, so the callback is dropped if the window goes first.
        // A delay of 0 fires once the loop runs; -1 sets no timer.
        QTimer::singleShot(quit_after_ms, window, [window, screenshot] {
            if (!screenshot.isEmpty()) {
                QDir().mkpath(QFileInfo(screenshot).absolutePath());
                if (!window->grabWindow().save(screenshot, "PNG"))
                    qWarning("Deskfish: 截图保存失败 %s", qUtf8Printable(screenshot));
            }
            QCoreApplication::quit();
        });
    }
    QCoreApplication::exec();
    // Deleted here, while the engine that created it still exists; the engine goes when the
    // function returns.
    delete window;
    return true;
}

}  // namespace deskfish
