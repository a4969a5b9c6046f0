import QtQuick
import QtQuick.Layouts
import Deskfish

// Stands in for the main menu until it exists: the game's name and a way out.
Item {
    id: root

    required property ScreenRouter router

    function cancel() { root.router.quit() }

    Rectangle {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        height: 520
        color: Theme.accentSoft
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: Theme.margin
        anchors.topMargin: 170
        spacing: Theme.spaceL

        Text {
            Layout.alignment: Qt.AlignHCenter
            text: "🐟 ☕ 💻"
            font.family: Theme.emojiFamily
            font.pixelSize: 72
        }
        Text {
            Layout.alignment: Qt.AlignHCenter
            text: "工位摸鱼记"
            font.family: Theme.fontFamily
            font.pixelSize: Theme.fontHuge
            font.bold: true
            color: Theme.ink
        }
        Text {
            Layout.alignment: Qt.AlignHCenter
            text: "上班是不可能好好上班的"
            font.family: Theme.fontFamily
            font.pixelSize: Theme.fontBody
            color: Theme.accentDeep
        }

        Item { Layout.preferredHeight: Theme.spaceXl }

        Panel {
            Layout.fillWidth: true
            Layout.preferredHeight: notice.implicitHeight + 2 * padding
            color: Theme.sunnySoft
            borderColor: Theme.sunny

            Text {
                id: notice
                width: parent.width
                text: "🚧 这是临时的标题界面。\n正式的主菜单还在施工，老板暂时没发现。"
                wrapMode: Text.WordWrap
                horizontalAlignment: Text.AlignHCenter
                lineHeight: 1.3
                font.family: Theme.fontFamily
                font.pixelSize: Theme.fontBody
                color: Theme.inkSoft
            }
        }

        Item { Layout.fillHeight: true }

        AppButton {
            objectName: "quitButton"
            Layout.alignment: Qt.AlignHCenter
            Layout.preferredWidth: 420
            text: "退出游戏"
            emoji: "🚪"
            tone: Theme.danger
            onClicked: root.router.quit()
        }
        Text {
            Layout.alignment: Qt.AlignHCenter
            Layout.bottomMargin: Theme.spaceL
            text: "Esc 也可以退出"
            font.family: Theme.fontFamily
            font.pixelSize: Theme.fontSmall
            color: Theme.inkFaint
        }
    }
}
