import QtQuick
import Deskfish

// A card not earned yet: a dimmed picture with a big "?" and 未解锁, the title in grey.
GalleryCard {
    id: card

    readonly property color lockedGrey: "#7D8090"

    unlocked: false
    faceColor: "#1C1B29"
    titleColor: lockedGrey

    // The picture dims, lightly on top and more towards the bottom, in one smooth ramp so no
    // edge cuts through the "?" (the ramp's colours are the picture's grey under 15 % and
    // 35 % black).
    Rectangle {
        width: parent.width
        height: parent.height
        radius: Theme.radiusS
        gradient: Gradient {
            GradientStop { position: 0.0; color: "#1E1D2B" }
            GradientStop { position: 1.0; color: "#171620" }
        }
    }
    Text {
        anchors.centerIn: parent
        anchors.verticalCenterOffset: -Theme.spaceS
        text: "?"
        font.family: Theme.fontFamily
        font.pixelSize: 96
        font.bold: true
        color: card.lockedGrey
    }
    Text {
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: Theme.spaceS
        text: "未解锁"
        font.family: Theme.fontFamily
        font.pixelSize: Theme.fontTiny
        color: card.lockedGrey
    }
}
