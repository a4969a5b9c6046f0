import QtQuick
import Deskfish

// Three answers to "what were you just doing?".
Column {
    id: game

    property var answers: []
    property bool answersEnabled: false
    property int pressedIndex: -1
    property string outcome: "none"
    // "none", "right" or "wrong" per answer: after a wrong pick the right one is marked too.
    property var marks: []
    signal answered(int index)

    spacing: Theme.spaceM

    Repeater {
        model: game.answers
        delegate: KeyFocusItem {
            id: row
            required property var modelData
            required property int index
            objectName: "qteAnswer" + index
            activateOnPress: true
            enabled: game.answersEnabled
            onActivated: game.answered(row.index)
            Accessible.role: Accessible.Button
            Accessible.name: (row.index + 1) + "、" + row.modelData
            Accessible.description: "按 " + (row.index + 1) + " 这样回答"
            Accessible.onPressAction: if (row.enabled) game.answered(row.index)
            width: game.width
            height: 100

            readonly property bool chosen: game.pressedIndex === index
            readonly property string mark: game.marks[index] || "none"
            readonly property color edge: mark === "right" ? Theme.success
                                        : mark === "wrong" ? Theme.danger : Theme.line

            opacity: !game.answersEnabled && mark === "none" ? 0.5 : 1.0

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
                border.width: row.mark !== "none" ? 5 : 2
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
                    width: row.width - 52 - 3 * Theme.spaceM - (markIcon.visible ? markIcon.width + Theme.spaceS : 0)
                    text: "“" + row.modelData + "”"
                    color: Theme.ink
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.fontLarge
                    font.bold: true
                    elide: Text.ElideRight
                }
            }
            Text {
                id: markIcon
                objectName: "qteAnswerMark" + row.index
                anchors.right: parent.right
                anchors.rightMargin: Theme.spaceM
                anchors.verticalCenter: parent.verticalCenter
                visible: row.mark !== "none"
                text: row.mark === "right" ? "✅" : "❌"
                font.family: Theme.emojiFamily
                font.pixelSize: 40
            }
            MouseArea {
                id: answerArea
                anchors.fill: parent
                enabled: game.answersEnabled
                onClicked: game.answered(row.index)
            }
            FocusRing {}
        }
    }
}
