import QtQuick
import QtQuick.Layouts
import Deskfish

// The full-art presentation of a new achievement: the picture scaled to fit the screen
// within its margins and centred, the rarity line, title and description over a shaded band
// at its top, the button over one at its bottom.
Item {
    id: showcase

    property AchievementPopupModel model
    readonly property Item button: showcaseButton
    // The button, clicked or pressed by key; the popup decides whether it goes through.
    signal dismissRequested()

    // The picture's own size; 0 while there is none (the stage then lays out 720 x 1280).
    readonly property real artWidth: art.visible && art.status === Image.Ready ? art.implicitWidth : 0
    readonly property real artHeight: art.visible && art.status === Image.Ready ? art.implicitHeight : 0
    readonly property var stage: model ? model.stageFor(width, height, artWidth, artHeight)
                                       : ({ x: 0, y: 0, width: width, height: height, scale: 1 })

    Rectangle {
        anchors.fill: parent
        color: "#E6080A10"
    }
    MouseArea {
        // Swallows presses outside the button.
        anchors.fill: parent
        acceptedButtons: Qt.AllButtons
    }

    Item {
        id: stageItem
        objectName: "showcaseStage"
        x: showcase.stage.x
        y: showcase.stage.y
        width: showcase.stage.width
        height: showcase.stage.height
        clip: true

        Rectangle {
            anchors.fill: parent
            color: "#1E1D2C"
        }
        Image {
            id: art
            objectName: "showcaseArt"
            anchors.fill: parent
            visible: showcase.model && showcase.model.texture.toString().length > 0
            source: visible ? showcase.model.texture : ""
            sourceSize: Qt.size(Math.ceil(width * Theme.pictureScale), Math.ceil(height * Theme.pictureScale))
            fillMode: Image.PreserveAspectFit
            asynchronous: false
            smooth: true
            mipmap: true
        }

        // Header band.
        Rectangle {
            id: headerBand
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            height: header.implicitHeight + 2 * Theme.spaceL
            gradient: Gradient {
                GradientStop { position: 0.0; color: "#E0000000" }
                GradientStop { position: 0.75; color: "#99000000" }
                GradientStop { position: 1.0; color: "#00000000" }
            }
            ColumnLayout {
                id: header
                x: Theme.spaceL
                y: Theme.spaceL
                width: parent.width - 2 * Theme.spaceL
                spacing: Theme.spaceXs
                Text {
                    objectName: "showcaseRarity"
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                    text: showcase.model ? showcase.model.rarityLine : ""
                    color: showcase.model ? showcase.model.rarityColor : "white"
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.fontSmall
                    font.bold: true
                    font.letterSpacing: 6
                }
                Text {
                    objectName: "showcaseTitle"
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.WordWrap
                    text: showcase.model ? showcase.model.title : ""
                    color: "#FFFFFF"
                    font.family: Theme.titleFamily
                    font.pixelSize: Theme.fontTitle
                }
                Text {
                    objectName: "showcaseDescription"
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.WordWrap
                    text: showcase.model ? showcase.model.description : ""
                    color: "#E6E8F2"
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.fontBody
                }
            }
        }

        // Button band.
        Rectangle {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            height: Theme.buttonHeight + 2 * Theme.spaceL
            gradient: Gradient {
                GradientStop { position: 0.0; color: "#00000000" }
                GradientStop { position: 0.35; color: "#99000000" }
                GradientStop { position: 1.0; color: "#E0000000" }
            }
            AppButton {
                id: showcaseButton
                objectName: "popupButton"
                description: showcase.model ? showcase.model.title + "。" + showcase.model.description : ""
                anchors.centerIn: parent
                width: Math.min(420, parent.width - 2 * Theme.spaceL)
                text: showcase.model ? showcase.model.buttonText : ""
                onClicked: showcase.dismissRequested()
            }
        }
    }
}
