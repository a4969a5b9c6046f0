import QtQuick
import Deskfish

// An earned card: its picture, the title in the rarity's or category's colour, the mode tags
// of an ending and a 缺图 tag where the entry has no picture of its own. Clicks open the detail.
GalleryCard {
    id: card

    property url art
    property bool missingArt: false
    property string badge

    unlocked: true
    faceColor: hover.pressed ? "#34334D" : "#2A2940"

    Rectangle {
        width: parent.width
        height: parent.height
        radius: Theme.radiusS
        color: "#1D1C2C"
    }
    Image {
        width: parent.width
        height: parent.height
        source: card.art
        sourceSize: Qt.size(Math.ceil(width * Theme.pictureScale), Math.ceil(height * Theme.pictureScale))
        fillMode: Image.PreserveAspectCrop
        asynchronous: true
        cache: true
        smooth: true
    }
    Badge {
        objectName: "missingArtBadge"
        visible: card.missingArt
        x: Theme.spaceXs
        y: Theme.spaceXs
        fill: "#D23C3C"
        text: "缺图"
    }
    Badge {
        objectName: "modeBadge"
        visible: card.badge.length > 0
        x: parent.width - width - Theme.spaceXs
        y: Theme.spaceXs
        fill: "#1F3A66"
        text: card.badge
    }

    MouseArea {
        id: hover
        // The whole card (this sits in the picture).
        x: -Theme.spaceS
        y: -Theme.spaceS
        width: card.width
        height: card.height
        acceptedButtons: Qt.LeftButton
        cursorShape: Qt.PointingHandCursor
        onPressed: card.focusByPointer()
        onClicked: card.pressed()
    }

    component Badge: Rectangle {
        property alias text: label.text
        property color fill
        width: label.implicitWidth + 2 * Theme.spaceS
        height: label.implicitHeight + Theme.spaceXs
        radius: height / 2
        color: fill
        border.width: 1
        border.color: Qt.lighter(fill, 1.5)
        Text {
            id: label
            anchors.centerIn: parent
            font.family: Theme.fontFamily
            font.pixelSize: Theme.fontTiny - 2
            font.bold: true
            color: "#FFFFFF"
        }
    }
}
