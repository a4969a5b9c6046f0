import QtQuick
import Deskfish

// The keyboard's focus frame around a control: the menu buttons' ink line, with a pale halo
// outside it so it reads on the dark screens too. Shown while `target` has the focus and the
// keyboard is in use.
Rectangle {
    id: ring

    property Item target: parent
    property real gap: 5
    property real targetRadius: Theme.radiusM

    objectName: "focusRing"
    x: -gap
    y: -gap
    width: target ? target.width + 2 * gap : 0
    height: target ? target.height + 2 * gap : 0
    z: 50
    radius: targetRadius + gap
    visible: target !== null && target.activeFocus && KeyboardFocus.ringVisible
    color: "transparent"
    border.width: 3
    border.color: Theme.ink

    Rectangle {
        anchors.fill: parent
        anchors.margins: -3
        radius: ring.radius + 3
        color: "transparent"
        border.width: 3
        border.color: "#F2FFFFFF"
    }
}
