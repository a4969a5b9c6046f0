import QtQuick
import QtQuick.Layouts
import Deskfish

// The centred card that tells the player what was just chosen and what changed, with one
// confirm button that raises dismissed(). `content` comes from result_modal_map; the owner
// hides the layer that holds the card.
Item {
    id: root

    property var content: ({})
    readonly property real u: 2
    readonly property bool pictureShown: (content.imageUrl || "") !== "" && picture.status === Image.Ready

    signal dismissed()
    readonly property Item confirmButton: button

    // Dismisses, unless the card has only just shown (the key that made the choice, a double
    // Enter) or is being mashed at.
    function tryDismiss() {
        if (guard.pass())
            root.dismissed()
    }
    // Whether a dismiss would go through now (tests wait for it, as a player's eye does).
    readonly property bool accepting: guard.open
    AcceptGuard {
        id: guard
        watching: root.visible
    }

    implicitWidth: 308 * u
    implicitHeight: column.implicitHeight + 2 * pad
    readonly property real pad: 4 * u

    // Catches every press over the card.
    MouseArea { anchors.fill: parent; hoverEnabled: true; acceptedButtons: Qt.AllButtons }

    Rectangle {
        x: 0
        y: 5 * root.u
        width: parent.width
        height: parent.height
        radius: 12 * root.u
        color: "#66000000"
    }
    Rectangle {
        anchors.fill: parent
        radius: 12 * root.u
        color: "#f5151b2f"
        border.color: "#56627e"
        border.width: root.u
    }

    ColumnLayout {
        id: column
        x: root.pad
        y: root.pad
        width: parent.width - 2 * root.pad
        spacing: 6 * root.u

        Item {
            Layout.fillWidth: true
            implicitHeight: 158 * root.u
            visible: root.pictureShown
            clip: true
            Image {
                id: picture
                anchors.fill: parent
                source: root.content.imageUrl || ""
                sourceSize: Qt.size(Math.ceil(width * Theme.pictureScale), Math.ceil(height * Theme.pictureScale))
                fillMode: Image.PreserveAspectCrop
                asynchronous: false
            }
        }

        RowLayout {
            Layout.fillWidth: true
            Layout.topMargin: root.pictureShown ? 0 : 8 * root.u
            Layout.bottomMargin: 8 * root.u
            spacing: 8 * root.u

            Rectangle {
                Layout.fillHeight: true
                implicitWidth: 6 * root.u
                radius: 3 * root.u
                color: root.content.accent || "#8578cc"
            }

            ColumnLayout {
                Layout.fillWidth: true
                Layout.rightMargin: 8 * root.u
                spacing: 10 * root.u

                RowLayout {
                    Layout.fillWidth: true
                    spacing: 8 * root.u
                    Text {
                        text: root.content.icon || ""
                        visible: text.length > 0
                        font.family: Theme.emojiFamily
                        font.pixelSize: 26 * root.u
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: root.u
                        Text {
                            text: root.content.lead || "你选择了"
                            color: root.content.leadColor || "#bdc8d8"
                            font.family: Theme.fontFamily
                            font.pixelSize: 11 * root.u
                        }
                        Text {
                            Layout.fillWidth: true
                            objectName: "modalTitle"
                            text: root.content.title || ""
                            color: root.content.titleColor || "#f5f7fb"
                            font.family: Theme.fontFamily
                            font.pixelSize: 17 * root.u
                            font.bold: true
                            wrapMode: Text.WordWrap
                        }
                        Text {
                            text: root.content.group || ""
                            visible: text.length > 0
                            color: root.content.groupColor || "#a59fd9"
                            font.family: Theme.fontFamily
                            font.pixelSize: 11 * root.u
                        }
                    }
                }
                Rectangle {
                    Layout.fillWidth: true
                    implicitHeight: root.u
                    color: root.content.separator || "#4d8578cc"
                }
                Text {
                    Layout.fillWidth: true
                    text: root.content.flavor || ""
                    visible: text.length > 0
                    color: root.content.flavorColor || "#e8e2d8"
                    font.family: Theme.fontFamily
                    font.pixelSize: 13 * root.u
                    wrapMode: Text.WordWrap
                }
                Rectangle {
                    Layout.fillWidth: true
                    implicitHeight: root.u
                    visible: root.content.summaryShown === true
                    color: root.content.separator || "#4d8578cc"
                }
                Text {
                    Layout.fillWidth: true
                    objectName: "modalSummary"
                    text: root.content.summary || ""
                    textFormat: Text.StyledText
                    visible: root.content.summaryShown === true
                    color: root.content.summaryColor || "#85edb3"
                    font.family: Theme.fontFamily
                    font.pixelSize: 12 * root.u
                    font.bold: true
                    lineHeight: 1.15
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.WordWrap
                }
                KeyFocusItem {
                    id: button
                    objectName: "modalButton"
                    Layout.fillWidth: true
                    Layout.topMargin: 4 * root.u
                    implicitHeight: 44 * root.u
                    scale: buttonMouse.pressed || button.keyDown ? 0.97 : 1.0
                    Behavior on scale { NumberAnimation { duration: Theme.motion(Theme.durationFast) } }
                    onActivated: root.tryDismiss()
                    Accessible.role: Accessible.Button
                    Accessible.name: root.content.buttonText || "继续"
                    Accessible.description: [root.content.title || "", root.content.flavor || "",
                                             root.content.summaryShown === true ? root.content.summary || "" : ""]
                        .filter(part => part.length > 0).join("。")
                    Accessible.onPressAction: root.tryDismiss()
                    Rectangle {
                        anchors.fill: parent
                        radius: 8 * root.u
                        color: buttonMouse.containsMouse ? root.content.buttonHoverFill || "#528578cc"
                                                         : root.content.buttonFill || "#388578cc"
                        border.color: root.content.buttonBorder || "#8c8578cc"
                        border.width: root.u
                    }
                    FocusRing { targetRadius: 8 * root.u }
                    Text {
                        anchors.centerIn: parent
                        text: root.content.buttonText || "继续"
                        color: root.content.buttonTextColor || "#fff6ea"
                        font.family: Theme.fontFamily
                        font.pixelSize: 14 * root.u
                        font.bold: true
                    }
                    MouseArea {
                        id: buttonMouse
                        anchors.fill: parent
                        hoverEnabled: true
                        cursorShape: Qt.PointingHandCursor
                        onPressed: button.focusByPointer()
                        onClicked: root.tryDismiss()
                    }
                }
            }
        }
    }
}
