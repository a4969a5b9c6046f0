import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Deskfish

// A plain stand-in for the ending card: which ending the run reached, and the way home.
Item {
    id: root

    required property ScreenRouter router

    function cancel() { ending.cancel() }
    function accept() { ending.mainMenu() }

    EndingShareScreenModel {
        id: ending
        router: root.router
    }

    readonly property color rarityColor: Theme.rarityColor(ending.rarity)

    Rectangle {
        anchors.fill: parent
        gradient: Gradient {
            GradientStop { position: 0.0; color: Qt.tint(Theme.paper, Qt.rgba(root.rarityColor.r, root.rarityColor.g, root.rarityColor.b, 0.28)) }
            GradientStop { position: 0.55; color: Theme.paper }
            GradientStop { position: 1.0; color: Theme.paperDeep }
        }
    }

    ColumnLayout {
        anchors.centerIn: parent
        width: parent.width - 2 * Theme.margin
        spacing: Theme.spaceL

        Text {
            Layout.alignment: Qt.AlignHCenter
            text: "本局结局"
            font.family: Theme.fontFamily
            font.pixelSize: Theme.fontHeading
            color: Theme.inkSoft
        }

        Panel {
            Layout.fillWidth: true
            Layout.preferredHeight: cardContent.implicitHeight + 2 * padding
            borderColor: root.rarityColor

            ColumnLayout {
                id: cardContent
                width: parent.width
                spacing: Theme.spaceM

                Text {
                    objectName: "endingTitle"
                    Layout.fillWidth: true
                    text: ending.title
                    wrapMode: Text.WordWrap
                    horizontalAlignment: Text.AlignHCenter
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.fontTitle
                    font.bold: true
                    color: root.rarityColor
                }
                Text {
                    objectName: "endingDescription"
                    Layout.fillWidth: true
                    visible: text.length > 0
                    text: ending.description
                    wrapMode: Text.WordWrap
                    horizontalAlignment: Text.AlignHCenter
                    lineHeight: 1.3
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.fontBody
                    color: Theme.ink
                }
            }
        }

        Panel {
            Layout.fillWidth: true
            Layout.preferredHeight: noticeText.implicitHeight + 2 * padding
            color: Theme.sunnySoft
            borderColor: Theme.sunny
            padding: Theme.spaceM

            Text {
                id: noticeText
                objectName: "endingNotice"
                width: parent.width
                text: "🚧 施工中\n" + ending.notice
                wrapMode: Text.WordWrap
                horizontalAlignment: Text.AlignHCenter
                font.family: Theme.fontFamily
                font.pixelSize: Theme.fontSmall
                lineHeight: 1.3
                color: Theme.inkSoft
            }
        }

        AppButton {
            Layout.topMargin: Theme.spaceL
            objectName: "mainMenuButton"
            Layout.alignment: Qt.AlignHCenter
            Layout.preferredWidth: 420
            text: "回到主菜单"
            emoji: "🏠"
            onClicked: ending.mainMenu()
        }
    }
}
