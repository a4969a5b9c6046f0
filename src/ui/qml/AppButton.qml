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
    contentItem: Text {
        text: control.emoji.length > 0 ? control.emoji + "  " + control.text : control.text
        font: control.font
        color: control.quiet ? Theme.ink : Theme.textOnAccent
        elide: Text.ElideRight
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        topPadding: 2 * control.sink
        bottomPadding: Theme.shadowOffsetSmall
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
