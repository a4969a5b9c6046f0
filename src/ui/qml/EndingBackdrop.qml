import QtQuick
import Deskfish

// The after-hours city behind the ending screens and the gallery: a dark, slightly warm night
// over a skyline where a few floors still work late. The texts of those screens are light on it.
Item {
    id: backdrop

    property ScreenRouter router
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

    Image {
        objectName: "endingSkyline"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: width * 520 / 720
        // Asked for once laid out, so it decodes at its shown size only.
        source: backdrop.router && width > 0 ? backdrop.router.picture_url("assets/ui/background/ending_skyline.png") : ""
        sourceSize: Qt.size(Math.ceil(width * Theme.pictureScale), Math.ceil(height * Theme.pictureScale))
        fillMode: Image.PreserveAspectFit
        asynchronous: true
        opacity: 0.55
    }
}
