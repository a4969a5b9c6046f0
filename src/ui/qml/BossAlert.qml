import QtQuick
import Deskfish

// The boss's entrance: a dark red veil with "⚠ 老板突袭！" popping in, held, then gone.
// finished() comes 0.8 s after play(), when the veil is fully gone.
Item {
    id: alert

    signal finished()
    readonly property bool running: intro.running || hold.running || outro.running

    visible: running

    function play() {
        outro.stop()
        veil.opacity = 0
        label.opacity = 0
        label.scale = 1.25
        intro.restart()
        hold.restart()
    }

    Rectangle {
        id: veil
        objectName: "bossAlertVeil"
        anchors.fill: parent
        color: "#3A0509"
        opacity: 0
    }

    // A dark band behind the words, so the cards under the veil never run through them.
    Rectangle {
        objectName: "bossAlertBand"
        anchors.verticalCenter: label.verticalCenter
        width: parent.width
        height: label.implicitHeight + 2 * Theme.spaceL
        color: "#E61A0205"
        opacity: label.opacity
        Rectangle { width: parent.width; height: 3; color: "#99FF4B4B" }
        Rectangle { y: parent.height - 3; width: parent.width; height: 3; color: "#99FF4B4B" }
    }

    Text {
        id: label
        objectName: "bossAlertText"
        anchors.centerIn: parent
        text: "⚠ 老板突袭！"
        color: "#FF4B4B"
        font.family: Theme.fontFamily
        font.pixelSize: 52
        font.bold: true
        opacity: 0
        scale: 1.25
        style: Text.Raised
        styleColor: "#66000000"
    }

    ParallelAnimation {
        id: intro
        NumberAnimation { target: veil; property: "opacity"; to: 0.82; duration: 150 }
        NumberAnimation { target: label; property: "opacity"; to: 1.0; duration: 150 }
        NumberAnimation { target: label; property: "scale"; to: 1.0; duration: 220; easing.type: Easing.OutBack }
    }

    Timer {
        id: hold
        interval: 600
        onTriggered: outro.restart()
    }

    ParallelAnimation {
        id: outro
        NumberAnimation { target: veil; property: "opacity"; to: 0; duration: 200 }
        NumberAnimation { target: label; property: "opacity"; to: 0; duration: 200 }
        onFinished: alert.finished()
    }

    // The veil catches every press while it is up.
    MouseArea {
        anchors.fill: parent
        enabled: alert.running
        acceptedButtons: Qt.AllButtons
    }
}
