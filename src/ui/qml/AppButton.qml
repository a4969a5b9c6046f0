import QtQuick
import QtQuick.Controls.Basic

// The game's button: a rounded pill on a soft shadow that sinks into it when pressed.
// `tone` picks the fill; `quiet` draws an outlined button for secondary actions.
Button {
    id: control

    property color tone: Theme.accent
    property bool quiet: false
    property string emoji: ""

    implicitWidth: Math.max(320, contentItem.implicitWidth + 2 * Theme.spaceL)
    implicitHeight: Theme.buttonHeight
    font.family: Theme.fontFamily
    font.pixelSize: Theme.fontLarge
    font.bold: true
    focusPolicy: Qt.StrongFocus

    readonly property int sink: down ? Theme.shadowOffsetSmall : 0

    // The label sinks with the face when pressed: padding moves its centre by half the sink.
    // The emoji is drawn in the colour-emoji face of its own, so symbols such as ⚙ or ↩ never
    // fall back to a flat glyph of the text face.
    contentItem: Item {
        implicitWidth: label.implicitWidth + (icon.visible ? icon.implicitWidth + Theme.spaceS : 0)
        implicitHeight: label.implicitHeight
        // A disabled label fades with its face instead of staying white on a pale fill.
        opacity: control.enabled ? 1.0 : 0.55

        Row {
            anchors.centerIn: parent
            anchors.verticalCenterOffset: (2 * control.sink - Theme.shadowOffsetSmall) / 2
            spacing: Theme.spaceS
            width: Math.min(implicitWidth, parent.width)

            Text {
                id: icon
                visible: control.emoji.length > 0
                text: control.emoji
                font.family: Theme.emojiFamily
                font.pixelSize: control.font.pixelSize
                anchors.verticalCenter: parent.verticalCenter
            }
            Text {
                id: label
                text: control.text
                font: control.font
                color: control.quiet || !control.enabled ? Theme.ink : Theme.textOnAccent
                elide: Text.ElideRight
                width: Math.min(implicitWidth, control.availableWidth - (icon.visible ? icon.implicitWidth + Theme.spaceS : 0))
                anchors.verticalCenter: parent.verticalCenter
            }
        }
    }

    background: Item {
        implicitWidth: 320
        implicitHeight: Theme.buttonHeight
        opacity: control.enabled ? 1.0 : 0.45

        Rectangle {
            y: Theme.shadowOffsetSmall
            width: parent.width
            height: parent.height - Theme.shadowOffsetSmall
            radius: height / 2
            color: control.quiet ? Theme.line : Qt.darker(control.tone, 1.35)
        }
        Rectangle {
            y: control.sink
            width: parent.width
            height: parent.height - Theme.shadowOffsetSmall
            radius: height / 2
            color: control.quiet ? (control.down ? Theme.paperDeep : Theme.card)
                                 : (control.down ? Qt.darker(control.tone, 1.12) : control.tone)
            border.color: control.visualFocus ? Theme.ink : (control.quiet ? Theme.line : "transparent")
            border.width: control.visualFocus ? 3 : Theme.borderWidth
        }
    }
}
