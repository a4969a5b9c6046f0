import QtQuick
import Deskfish

// Four screens in a two-by-two grid; only one is the spreadsheet.
Grid {
    id: game

    property var choices: []
    signal picked(int index)

    columns: 2
    spacing: Theme.spaceM

    Repeater {
        model: game.choices
        delegate: KeyFocusItem {
            id: cell
            required property var modelData
            required property int index
            objectName: "qteChoice" + index
            activateOnPress: true
            enabled: cell.modelData.enabled
            onActivated: game.picked(cell.index)
            Accessible.role: Accessible.Button
            Accessible.name: (cell.index + 1) + "、" + cell.modelData.key
            Accessible.description: "按 " + (cell.index + 1) + " 选它"
            Accessible.onPressAction: if (cell.enabled) game.picked(cell.index)
            width: (game.width - game.spacing) / 2
            height: 196

            readonly property string mark: modelData.mark
            readonly property color markColor: mark === "right" ? Theme.success : (mark === "wrong" ? Theme.danger : "#4A4150")

            opacity: modelData.dimmed && mark === "none" ? 0.45 : 1.0
            scale: modelData.pressed ? 0.985 : 1.0

            Rectangle {
                y: Theme.shadowOffsetSmall
                width: parent.width
                height: parent.height
                radius: Theme.radiusM
                color: "#66000000"
            }
            Rectangle {
                id: face
                anchors.fill: parent
                radius: Theme.radiusM
                color: "#3A3240"
                border.color: cell.markColor
                border.width: cell.mark === "none" ? 2 : 6
                clip: true

                Image {
                    anchors.fill: parent
                    anchors.margins: face.border.width
                    source: cell.modelData.image
                    sourceSize: Qt.size(Math.ceil(width * Theme.pictureScale), Math.ceil(height * Theme.pictureScale))
                    fillMode: Image.PreserveAspectCrop
                    asynchronous: false
                    smooth: true
                }
                Rectangle {
                    anchors.fill: parent
                    radius: Theme.radiusM
                    color: "#FFFFFF"
                    opacity: cell.modelData.pressed ? 0.16 : (tapArea.pressed ? 0.1 : 0)
                }
            }
            // The key that picks it, as a corner badge: inside the picture it hid the
            // window buttons of the screens.
            Rectangle {
                x: -8
                y: -8
                width: 40
                height: 40
                radius: 20
                color: "#1E1A22"
                border.color: cell.mark === "none" ? "#8A8090" : cell.markColor
                border.width: 2
                Text {
                    anchors.centerIn: parent
                    text: cell.index + 1
                    color: "#FFFFFF"
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.fontSmall
                    font.bold: true
                }
            }
            Text {
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                anchors.margins: 10
                visible: cell.mark !== "none"
                text: cell.mark === "right" ? "✅" : "❌"
                font.family: Theme.emojiFamily
                font.pixelSize: 40
            }
            MouseArea {
                id: tapArea
                anchors.fill: parent
                enabled: cell.modelData.enabled
                onClicked: game.picked(cell.index)
            }
            FocusRing {}
        }
    }
}
