import QtQuick
import QtQuick.Layouts
import Deskfish

// Between two work days, in place of the option area: the day just closed and the way on.
Item {
    id: panel

    property string title: ""
    property string subtitle: ""
    property string buttonText: ""

    signal proceed()
    readonly property Item button: dayEndButton

    // On into the next day, unless the panel has only just shown.
    function tryProceed() {
        if (guard.pass())
            panel.proceed()
    }
    // Whether an accept would go through now (tests wait for it, as a player's eye does).
    readonly property bool accepting: guard.open
    AcceptGuard {
        id: guard
        watching: panel.visible
    }

    Panel {
        id: card
        anchors.centerIn: parent
        width: parent.width
        height: column.implicitHeight + 2 * padding
        color: Theme.card
        padding: Theme.spaceXl

        ColumnLayout {
            id: column
            width: parent.width
            spacing: Theme.spaceM

            Text {
                Layout.alignment: Qt.AlignHCenter
                text: "🌇"
                font.family: Theme.emojiFamily
                font.pixelSize: 88
            }
            Text {
                Layout.fillWidth: true
                text: panel.title
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
                color: Theme.ink
                font.family: Theme.fontFamily
                font.pixelSize: Theme.fontTitle
                font.bold: true
            }
            Text {
                Layout.fillWidth: true
                text: "下班打卡，今天也活下来了。"
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
                color: Theme.inkSoft
                font.family: Theme.fontFamily
                font.pixelSize: Theme.fontBody
            }
            Rectangle {
                visible: panel.subtitle.length > 0
                Layout.alignment: Qt.AlignHCenter
                Layout.topMargin: Theme.spaceS
                implicitWidth: next.implicitWidth + 2 * Theme.spaceL
                implicitHeight: next.implicitHeight + Theme.spaceM
                radius: height / 2
                color: Theme.accentSoft
                Text {
                    id: next
                    anchors.centerIn: parent
                    text: panel.subtitle
                    color: Theme.accentDeep
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.fontBody
                    font.bold: true
                }
            }
            AppButton {
                id: dayEndButton
                objectName: "dayEndButton"
                description: panel.title + "。" + panel.subtitle
                Layout.alignment: Qt.AlignHCenter
                Layout.topMargin: Theme.spaceM
                Layout.preferredWidth: 440
                text: panel.buttonText
                emoji: "☀️"
                onClicked: panel.tryProceed()
            }
            Text {
                Layout.alignment: Qt.AlignHCenter
                text: "Enter 继续"
                color: Theme.inkFaint
                font.family: Theme.fontFamily
                font.pixelSize: Theme.fontTiny
            }
        }
    }
}
