import QtQuick
import QtQuick.Layouts
import Deskfish

// The game screen's achievement popup overlay. `logic` is the achievement point for the game
// screen's model. It shows the compact card, or the full-art showcase when that is selected.
// A modal layer for the keyboard, with the focus on its button.
FocusLayer {
    id: root
    objectName: "achievementPopup"

    property ScreenRouter router
    readonly property alias logic: popupModel

    visible: popupModel.shown
    z: 90
    defaultFocus: popupModel.showcase ? (showcaseLoader.item ? showcaseLoader.item.button : null) : compactButton
    onVisibleChanged: if (visible) ScreenReader.announce("🏆 成就解锁：" + popupModel.title + "\n" + popupModel.description)

    AchievementPopupModel {
        id: popupModel
        router: root.router
    }

    // While a popup is up nothing behind it gets the keys. The compact card's only control is
    // its button, so Enter/Space press it (a keyboard player is never stuck); Escape leaves
    // the card alone. The showcase goes on either.
    function accept() { root.tryDismiss() }
    function cancel() { if (popupModel.showcase) root.tryDismiss() }

    // Each popup, the next in the queue too, ignores accepts for a moment after it shows.
    function tryDismiss() {
        if (guard.pass())
            popupModel.dismiss()
    }
    readonly property bool accepting: guard.open
    AcceptGuard {
        id: guard
        watching: popupModel.shown
    }
    Connections {
        target: popupModel
        function onPopupChanged() { guard.restart() }
    }

    // Pops in when shown.
    Item {
        id: content
        anchors.fill: parent
        opacity: 0

        states: State {
            name: "up"
            when: popupModel.shown
            PropertyChanges { target: content; opacity: 1 }
        }
        transitions: Transition {
            to: "up"
            NumberAnimation { property: "opacity"; duration: Theme.motion(Theme.durationNormal); easing.type: Easing.OutCubic }
        }

        Loader {
            id: showcaseLoader
            anchors.fill: parent
            active: popupModel.showcase
            sourceComponent: AchievementShowcase {
                model: popupModel
                onDismissRequested: root.tryDismiss()
            }
        }

        Item {
            anchors.fill: parent
            visible: !popupModel.showcase

            Rectangle {
                anchors.fill: parent
                color: Theme.scrim
            }
            MouseArea {
                anchors.fill: parent
                acceptedButtons: Qt.AllButtons
            }

            Rectangle {
                // Shadow.
                anchors.fill: card
                anchors.topMargin: Theme.shadowOffset
                anchors.bottomMargin: -Theme.shadowOffset
                radius: card.radius
                color: "#66000000"
            }
            Rectangle {
                id: card
                objectName: "popupCard"
                anchors.centerIn: parent
                width: 560
                height: cardColumn.implicitHeight + 2 * Theme.spaceL
                radius: Theme.radiusL
                color: "#27263A"
                border.width: 3
                border.color: popupModel.titleColor
                scale: popupModel.shown ? 1.0 : 0.85
                Behavior on scale { NumberAnimation { duration: Theme.motion(Theme.durationSlow); easing.type: Easing.OutBack } }

                ColumnLayout {
                    id: cardColumn
                    x: Theme.spaceL
                    y: Theme.spaceL
                    width: parent.width - 2 * Theme.spaceL
                    spacing: Theme.spaceM

                    Text {
                        Layout.alignment: Qt.AlignHCenter
                        text: "🏆 成就解锁"
                        font.family: Theme.fontFamily
                        font.pixelSize: Theme.fontSmall
                        font.letterSpacing: 4
                        color: "#B9BDD0"
                    }
                    Rectangle {
                        Layout.fillWidth: true
                        Layout.preferredHeight: 380
                        visible: popupModel.texture.toString().length > 0
                        radius: Theme.radiusM
                        color: "#1B1A28"
                        clip: true
                        Image {
                            id: picture
                            objectName: "popupPicture"
                            anchors.fill: parent
                            // Drawn for this box, so the crop only trims its edges; asked for
                            // once laid out, so it decodes at its shown size only.
                            source: width > 0 && height > 0 ? popupModel.cardTexture : ""
                            sourceSize: Qt.size(Math.ceil(width * Theme.pictureScale), Math.ceil(height * Theme.pictureScale))
                            fillMode: Image.PreserveAspectCrop
                            smooth: true
                            mipmap: true
                        }
                    }
                    Text {
                        objectName: "popupTitle"
                        Layout.fillWidth: true
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.WordWrap
                        text: popupModel.title
                        color: popupModel.titleColor
                        font.family: Theme.fontFamily
                        font.pixelSize: Theme.fontHeading
                        font.bold: true
                    }
                    Text {
                        objectName: "popupDescription"
                        Layout.fillWidth: true
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.WordWrap
                        text: popupModel.description
                        color: "#E6E8F2"
                        lineHeight: 1.2
                        font.family: Theme.fontFamily
                        font.pixelSize: Theme.fontBody
                    }
                    AppButton {
                        id: compactButton
                        objectName: "popupButton"
                        description: popupModel.title + "。" + popupModel.description
                        Layout.alignment: Qt.AlignHCenter
                        Layout.topMargin: Theme.spaceS
                        Layout.preferredWidth: 360
                        text: popupModel.buttonText
                        onClicked: root.tryDismiss()
                    }
                }
            }
        }
    }
}
