import QtQuick
import Deskfish

// The after-hours office behind the ending screens and the gallery: a dark, slightly warm
// night with a faint grid of lit windows. The texts of those screens are light on it.
Item {
    id: backdrop

    // A hint of the ending's own colour at the top.
    property color tint: "#5A6FA0"

    readonly property color night: "#171A26"
    readonly property color dusk: "#232038"

    Rectangle {
        anchors.fill: parent
        gradient: Gradient {
            GradientStop { position: 0.0; color: Qt.tint(backdrop.dusk, Qt.rgba(backdrop.tint.r, backdrop.tint.g, backdrop.tint.b, 0.22)) }
            GradientStop { position: 0.5; color: backdrop.dusk }
            GradientStop { position: 1.0; color: backdrop.night }
        }
    }

    Grid {
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 40
        columns: 12
        spacing: 22
        opacity: 0.22
        Repeater {
            model: 12 * 6
            delegate: Rectangle {
                required property int index
                width: 30
                height: 20
                radius: 3
                // A fixed scatter of lit and dark windows.
                color: (index * 7 + (index >> 2)) % 5 === 0 ? "#3B3A55" : "#201F31"
            }
        }
    }
}
