import QtQuick
import Deskfish

// One card of the gallery grid: the art and title of an earned entry, or the locked face.
// Only an unlocked card reports a primary press (or Enter / Space); a locked one is still
// reached by the keyboard so that it can be read.
KeyFocusItem {
    id: card

    property string title
    property color tint: "#CCCCCC"
    property bool unlocked: false
    property url art
    property bool missingArt: false
    property string badge
    property int imageHeight: 176
    property int titleHeight: 26

    // What a screen reader says after the title (the group, for one).
    property string description: ""

    signal pressed()

    onActivated: if (card.unlocked) card.pressed()

    Accessible.role: Accessible.Button
    Accessible.name: card.unlocked ? card.title : card.title + "（未解锁）"
    Accessible.description: card.description
    Accessible.focusable: true
    Accessible.onPressAction: if (card.unlocked) card.pressed()

    FocusRing { targetRadius: Theme.radiusM }

    implicitHeight: imageHeight + titleHeight + 3 * Theme.spaceS

    readonly property color lockedGrey: "#7D8090"

    Rectangle {
        // Shadow.
        anchors.fill: face
        anchors.topMargin: Theme.shadowOffsetSmall
        anchors.bottomMargin: -Theme.shadowOffsetSmall
        radius: face.radius
        color: "#50000000"
    }
    Rectangle {
        id: face
        anchors.fill: parent
        radius: Theme.radiusM
        color: card.unlocked ? (hover.pressed ? "#34334D" : "#2A2940") : "#1C1B29"
        border.width: card.unlocked ? 2 : 1
        border.color: card.unlocked ? card.tint : "#4A4A5A"
    }

    Item {
        id: picture
        objectName: "cardPicture"
        x: Theme.spaceS
        y: Theme.spaceS
        width: card.width - 2 * Theme.spaceS
        height: card.imageHeight

        Rectangle {
            id: pictureClip
            anchors.fill: parent
            radius: Theme.radiusS
            color: card.unlocked ? "#1D1C2C" : "#232232"
            clip: true

            Image {
                id: artImage
                anchors.fill: parent
                visible: card.unlocked
                source: card.unlocked ? card.art : ""
                sourceSize: Qt.size(Math.ceil(width * Theme.pictureScale), Math.ceil(height * Theme.pictureScale))
                fillMode: Image.PreserveAspectCrop
                asynchronous: true
                cache: true
                smooth: true
            }
            // Locked: the picture dims, lightly on top and more towards the bottom, in one
            // smooth ramp so no edge cuts through the "?".
            Rectangle {
                visible: !card.unlocked
                anchors.fill: parent
                gradient: Gradient {
                    GradientStop { position: 0.0; color: "#26000000" }
                    GradientStop { position: 1.0; color: "#5A000000" }
                }
            }
        }
        Text {
            visible: !card.unlocked
            anchors.centerIn: parent
            anchors.verticalCenterOffset: -Theme.spaceS
            text: "?"
            font.family: Theme.fontFamily
            font.pixelSize: 96
            font.bold: true
            color: card.lockedGrey
        }
        Text {
            visible: !card.unlocked
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.bottom: parent.bottom
            anchors.bottomMargin: Theme.spaceS
            text: "未解锁"
            font.family: Theme.fontFamily
            font.pixelSize: Theme.fontTiny
            color: card.lockedGrey
        }

        Badge {
            objectName: "missingArtBadge"
            visible: card.unlocked && card.missingArt
            anchors.left: parent.left
            anchors.top: parent.top
            anchors.margins: Theme.spaceXs
            fill: "#D23C3C"
            text: "缺图"
        }
        Badge {
            objectName: "modeBadge"
            visible: card.unlocked && card.badge.length > 0
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.margins: Theme.spaceXs
            fill: "#1F3A66"
            text: card.badge
        }
    }

    Text {
        objectName: "cardTitle"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: picture.bottom
        anchors.margins: Theme.spaceS
        height: card.titleHeight
        text: card.title
        color: card.unlocked ? card.tint : card.lockedGrey
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        wrapMode: Text.WordWrap
        maximumLineCount: 2
        elide: Text.ElideRight
        font.family: Theme.fontFamily
        font.pixelSize: Theme.fontSmall - 1
        font.bold: card.unlocked
    }

    MouseArea {
        id: hover
        anchors.fill: parent
        enabled: card.unlocked
        acceptedButtons: Qt.LeftButton
        cursorShape: card.unlocked ? Qt.PointingHandCursor : Qt.ArrowCursor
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
