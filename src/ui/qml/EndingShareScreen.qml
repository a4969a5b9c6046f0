import QtQuick
import QtQuick.Layouts
import Deskfish

// The ending card: the ending's art in a frame of its rarity, the rubber stamp, the title and
// the first line of the description; on to the run's details or home. The keyboard starts on
// the details, which Enter opens.
FocusLayer {
    id: root
    objectName: "endingShareScreen"

    required property ScreenRouter router
    defaultFocus: detailsButton
    Component.onCompleted: ScreenReader.announce("本局结局：" + ending.title + "\n" + ending.description)

    // Keys and clicks wait a moment after the card shows: the Enter or Escape that closed the
    // last turn, pressed twice, must not skip the ending the run was played for.
    function cancel() { if (guard.pass()) ending.cancel() }
    function accept() { if (guard.pass()) ending.accept() }
    readonly property bool accepting: guard.open
    AcceptGuard {
        id: guard
        watching: root.visible
    }

    EndingShareScreenModel {
        id: ending
        router: root.router
    }

    EndingBackdrop {
        anchors.fill: parent
        router: root.router
        tint: ending.borderColor
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.leftMargin: Theme.margin
        anchors.rightMargin: Theme.margin
        anchors.topMargin: Theme.spaceXl
        anchors.bottomMargin: Theme.spaceXl
        spacing: Theme.spaceM

        Text {
            Layout.alignment: Qt.AlignHCenter
            text: "— 本局结局 —"
            font.family: Theme.fontFamily
            font.pixelSize: Theme.fontSmall
            font.letterSpacing: 4
            color: "#A9AFC6"
        }

        // The art in its rarity frame, with the stamp pressed over its lower corner.
        Item {
            id: artFrame
            objectName: "endingArtFrame"
            visible: ending.art.toString().length > 0
            Layout.alignment: Qt.AlignHCenter
            // The picture is drawn at this box's shape; a short screen shrinks the box whole
            // instead of cropping it.
            Layout.preferredHeight: 760
            Layout.fillHeight: true
            Layout.maximumHeight: 760
            Layout.preferredWidth: Math.round(height * 500 / 760)

            Rectangle {
                // Soft drop shadow.
                x: 0
                y: Theme.shadowOffset
                width: parent.width
                height: parent.height
                radius: Theme.radiusM
                color: "#55000000"
            }
            Rectangle {
                id: artPanel
                anchors.fill: parent
                radius: Theme.radiusM
                color: "#2C2A40"
                border.width: ending.artBorder
                border.color: ending.borderColor
                clip: true

                Image {
                    id: art
                    objectName: "endingArt"
                    anchors.fill: parent
                    anchors.margins: ending.artBorder
                    source: ending.art
                    sourceSize: Qt.size(Math.ceil(width * Theme.pictureScale), Math.ceil(height * Theme.pictureScale))
                    fillMode: Image.PreserveAspectCrop
                    asynchronous: true
                    smooth: true
                    mipmap: true
                }
            }

            Stamp {
                objectName: "endingStamp"
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                anchors.rightMargin: 26
                anchors.bottomMargin: 34
            }
        }

        // Without art the picture box goes, and the stamp is pressed beside the title instead.
        Stamp {
            objectName: "endingStampNoArt"
            visible: !artFrame.visible
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: Theme.spaceXl
        }

        Text {
            objectName: "endingTitle"
            Layout.fillWidth: true
            Layout.topMargin: Theme.spaceS
            text: ending.title
            wrapMode: Text.WordWrap
            horizontalAlignment: Text.AlignHCenter
            font.family: Theme.fontFamily
            font.pixelSize: Theme.fontTitle - 4
            font.bold: true
            color: ending.titleColor
        }
        Text {
            objectName: "endingDescription"
            Layout.fillWidth: true
            visible: text.length > 0
            text: ending.description
            wrapMode: Text.WordWrap
            horizontalAlignment: Text.AlignHCenter
            lineHeight: 1.25
            font.family: Theme.fontFamily
            font.pixelSize: Theme.fontBody
            color: "#E6E8F2"
        }

        Item { Layout.fillHeight: true; Layout.minimumHeight: Theme.spaceS }

        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.spaceM
            AppButton {
                objectName: "mainMenuButton"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                quiet: true
                text: "主菜单"
                emoji: "🏠"
                onClicked: if (guard.pass()) ending.mainMenu()
            }
            AppButton {
                id: detailsButton
                objectName: "detailsButton"
                description: ending.title + "。" + ending.description
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                text: "本局详情"
                emoji: "📊"
                onClicked: if (guard.pass()) ending.details()
            }
        }
    }

    // The rubber stamp: ink-coloured frame and text, unfilled, pressed down once.
    component Stamp: Rectangle {
        id: stamp
        width: stampText.implicitWidth + 2 * ending.stampMarginX
        height: stampText.implicitHeight + 2 * ending.stampMarginY
        rotation: -14
        color: "transparent"
        radius: ending.stampRadius
        border.width: ending.stampBorder
        border.color: ending.stampColor
        antialiasing: true
        scale: 1.0

        // A pale rim so the ink reads on art of its own colour; the frame itself
        // stays unfilled.
        Rectangle {
            anchors.fill: parent
            anchors.margins: -3
            radius: parent.radius + 3
            color: "transparent"
            border.width: 2
            border.color: "#B3FFFFFF"
            antialiasing: true
        }
        Rectangle {
            anchors.fill: parent
            anchors.margins: parent.border.width
            radius: Math.max(0, parent.radius - parent.border.width)
            color: "transparent"
            border.width: 2
            border.color: "#99FFFFFF"
            antialiasing: true
        }
        Text {
            id: stampText
            objectName: "endingStampText"
            anchors.centerIn: parent
            text: ending.stampText
            color: ending.stampColor
            font.family: Theme.fontFamily
            font.pixelSize: 64
            font.weight: Font.Black
            font.letterSpacing: 6
            style: Text.Outline
            styleColor: "#B3FFFFFF"
        }

        // Pressed down once, like a real stamp.
        SequentialAnimation on scale {
            running: true
            PauseAnimation { duration: Theme.motion(Theme.durationSlow) }
            NumberAnimation { from: Theme.reducedMotion ? 1.0 : 1.6; to: Theme.reducedMotion ? 1.0 : 0.94; duration: Theme.motion(Theme.durationNormal); easing.type: Easing.InCubic }
            NumberAnimation { to: 1.0; duration: Theme.motion(Theme.durationFast); easing.type: Easing.OutBack }
        }
        SequentialAnimation on opacity {
            running: true
            NumberAnimation { to: 0; duration: 0 }
            PauseAnimation { duration: Theme.motion(Theme.durationSlow) }
            NumberAnimation { to: 1; duration: Theme.motion(Theme.durationFast) }
        }
    }
}
