import QtQuick
import Deskfish

// Three answers to "what were you just doing?".
Column {
    id: game

    property var answers: []
    property bool answersEnabled: false
    property int pressedIndex: -1
    property string outcome: "none"
    signal answered(int index)

    spacing: Theme.spaceM

    Repeater {
        model: game.answers
        delegate: Item {
            id: row
            required property var modelData
            required property int index
            objectName: "qteAnswer" + index
            width: game.width
            height: 100

            readonly property bool chosen: game.pressedIndex === index
            readonly property color edge: chosen && game.outcome !== "none"
                                          ? (game.outcome === "success" ? Theme.success : Theme.danger)
                                          : Theme.line

            opacity: !game.answersEnabled && !chosen ? 0.5 : 1.0

            Rectangle {
                y: Theme.shadowOffsetSmall
                width: parent.width
                height: parent.height
                radius: Theme.radiusM
                color: "#66000000"
            }
            Rectangle {
                anchors.fill: parent
                radius: Theme.radiusM
                color: answerArea.pressed ? Theme.paperDeep : Theme.card
                border.color: row.edge
                border.width: row.chosen ? 5 : 2
            }
            Row {
                anchors.verticalCenter: parent.verticalCenter
                x: Theme.spaceM
                spacing: Theme.spaceM
                Rectangle {
                    width: 52
                    height: 52
                    radius: 26
                    color: Theme.danger
                    anchors.verticalCenter: parent.verticalCenter
                    Text {
                        anchors.centerIn: parent
                        text: row.index + 1
                        color: "#FFFFFF"
                        font.family: Theme.fontFamily
                        font.pixelSize: Theme.fontBody
                        font.bold: true
                    }
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    width: row.width - 52 - 3 * Theme.spaceM
                    text: "“" + row.modelData + "”"
                    color: Theme.ink
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.fontLarge
                    font.bold: true
                    elide: Text.ElideRight
                }
            }
            MouseArea {
                id: answerArea
                anchors.fill: parent
                enabled: game.answersEnabled
                onClicked: game.answered(row.index)
            }
        }
    }
}
