// The toolkit's floor for the start-up figures: a bare Qt Quick window with one rectangle and
// one Chinese text, built as its own small program so it pays only what any Qt Quick app pays.
// With DESKFISH_FRAME_LOG set it logs its frames the way the game does.

#include "FrameProbe.h"

#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickWindow>

int main(int argc, char* argv[]) {
    QGuiApplication app(argc, argv);
    QQmlApplicationEngine engine;
    engine.loadData(
        "import QtQuick\nWindow { width: 720; height: 1280; visible: true\n"
        "  Rectangle { anchors.fill: parent; color: '#2d6a8f'\n"
        "    Text { anchors.centerIn: parent; text: '工位摸鱼记'; font.pixelSize: 48 } } }");
    const QList<QObject*> roots = engine.rootObjects();
    auto* window = roots.isEmpty() ? nullptr : qobject_cast<QQuickWindow*>(roots.constFirst());
    if (!window) return 1;
    deskfish::FrameProbe::attach(window);
    return app.exec();
}
