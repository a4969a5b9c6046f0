import QtQuick
import Deskfish

// One action card of the option area: a number badge (its key), the title and the subtitle.
// Raises pressed() on a click, Enter or Space; the owner decides what a press does. Only an
// active card takes the focus.
KeyFocusItem {
    id: slot

    property int number: 1  // its key, 1 to 5
    property string actionId: ""
    property string title: ""
    property string subtitle: ""
    property string icon: ""  // the badge's picture, purely decoration
    property bool active: true
    // Holds Enter and Space back for a moment after the cards come back, so the second key of
    // a double Enter on the result panel does not play a turn (an AcceptGuard, or null).
    property var keyGuard: null

    signal pressed()

    enabled: active
    onActivated: if (!slot.keyGuard || slot.keyGuard.pass()) slot.pressed()

    Accessible.role: Accessible.Button
    Accessible.name: slot.number + "、" + slot.title
    Accessible.description: slot.subtitle
    Accessible.onPressAction: if (slot.active) slot.pressed()

    // Five of these fit under the fullest HUD at 720 x 1280.
    implicitHeight: Math.max(88, texts.implicitHeight + 2 * Theme.spaceS) + Theme.shadowOffsetSmall
    opacity: active ? 1.0 : 0.55
    Behavior on opacity { NumberAnimation { duration: Theme.motion(Theme.durationFast) } }

    readonly property bool down: (mouse.pressed || slot.keyDown) && active
    readonly property bool hovered: mouse.containsMouse && active && KeyboardFocus.pointerActive

    Rectangle {
        id: shadow
        y: Theme.shadowOffsetSmall
        width: parent.width
        height: parent.height - Theme.shadowOffsetSmall
        radius: Theme.radiusM
        color: Theme.shadow
    }
    Rectangle {
        id: face
        y: slot.down ? Theme.shadowOffsetSmall : (slot.hovered ? -2 : 0)
        width: parent.width
        height: parent.height - Theme.shadowOffsetSmall
        radius: Theme.radiusM
        color: slot.down ? Theme.paperDeep : (slot.hovered ? "#FFFFFF" : Theme.card)
        border.color: slot.hovered ? Theme.accent : Theme.line
        border.width: Theme.borderWidth
        Behavior on y { NumberAnimation { duration: Theme.motion(Theme.durationFast) } }

        Rectangle {
            id: badge
            anchors.left: parent.left
            anchors.leftMargin: Theme.spaceM
            anchors.verticalCenter: parent.verticalCenter
            width: 66
            height: 66
            radius: Theme.radiusM
            color: slot.hovered ? Theme.accentSoft : Theme.sunnySoft

            Text {
                anchors.centerIn: parent
                text: slot.icon
                font.family: Theme.emojiFamily
                font.pixelSize: 34
            }
            Rectangle {
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                anchors.rightMargin: -6
                anchors.bottomMargin: -6
                width: 30
                height: 30
                radius: 15
                color: Theme.ink
                Text {
                    anchors.centerIn: parent
                    text: slot.number
                    color: "#FFFFFF"
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.fontTiny
                    font.bold: true
                }
            }
        }

        Column {
            id: texts
            anchors.left: badge.right
            anchors.leftMargin: Theme.spaceM + 4
            anchors.right: arrow.left
            anchors.rightMargin: Theme.spaceS
            anchors.verticalCenter: parent.verticalCenter
            spacing: 2

            Text {
                width: parent.width
                text: slot.title
                color: Theme.ink
                font.family: Theme.fontFamily
                font.pixelSize: Theme.fontLarge - 2
                font.bold: true
                wrapMode: Text.WordWrap
            }
            Text {
                width: parent.width
                visible: text.length > 0
                text: slot.subtitle
                color: Theme.inkSoft
                font.family: Theme.fontFamily
                font.pixelSize: Theme.fontSmall - 1
                lineHeight: 1.1
                wrapMode: Text.WordWrap
            }
        }

        Text {
            id: arrow
            anchors.right: parent.right
            anchors.rightMargin: Theme.spaceM
            anchors.verticalCenter: parent.verticalCenter
            text: "›"
            color: slot.hovered ? Theme.accentDeep : Theme.inkFaint
            font.family: Theme.fontFamily
            font.pixelSize: Theme.fontTitle
        }
    }

    MouseArea {
        id: mouse
        anchors.fill: parent
        hoverEnabled: true
        enabled: slot.active
        cursorShape: slot.active ? Qt.PointingHandCursor : Qt.ArrowCursor
        onPressed: slot.focusByPointer()
        onClicked: slot.pressed()
    }

    FocusRing {
        y: face.y - gap
        height: face.height + 2 * gap
    }
}
