import QtQuick
import Deskfish

// The game's button: a rounded pill on a soft shadow that sinks into it when pressed.
// `tone` picks the fill; `quiet` draws an outlined button for secondary actions.
// A plain item rather than a Controls Button, so that a screen made of these starts without
// loading QtQuick.Controls. It behaves like one: a press inside that is released inside
// clicks, the press takes the focus, Enter or Space click on release, Tab and the arrows reach
// it and only the keyboard's focus draws the frame.
KeyFocusItem {
    id: control

    property string text: ""
    property color tone: Theme.accent
    property bool quiet: false
    property string emoji: ""
    property font font
    font.family: Theme.fontFamily
    font.pixelSize: Theme.fontLarge
    font.bold: true

    signal clicked()

    // What a screen reader says after the caption.
    property string description: ""

    readonly property bool pressed: mouse.pressed || control.keyDown
    // Held down: by the pointer while it stays inside, or by Enter / Space.
    readonly property bool down: mouse.containsPress || control.keyDown
    readonly property bool hovered: mouse.containsMouse
    readonly property bool visualFocus: activeFocus && KeyboardFocus.ringVisible
    readonly property int sink: down ? Theme.shadowOffsetSmall : 0

    // The label's box: the pill less the padding a Button keeps around its content.
    readonly property real availableWidth: Math.max(0, width - 2 * control.horizontalPadding)
    readonly property int horizontalPadding: 8
    readonly property int verticalPadding: 6

    implicitWidth: Math.max(320, content.implicitWidth + 2 * Theme.spaceL)
    implicitHeight: Theme.buttonHeight

    onActivated: control.clicked()

    Accessible.role: Accessible.Button
    Accessible.name: control.text
    Accessible.description: control.description
    Accessible.focusable: true
    Accessible.onPressAction: if (control.enabled) control.clicked()

    // Disabled reads at a glance: flat (no shadow to press into), a grey fill whatever the
    // tone, the label in grey ink that still reads (about 3.5 : 1 on the fill).
    readonly property color disabledFill: Theme.paperDeep
    readonly property color disabledInk: "#7E7684"

    Item {
        id: face
        anchors.fill: parent

        Rectangle {
            visible: control.enabled
            y: Theme.shadowOffsetSmall
            width: parent.width
            height: parent.height - Theme.shadowOffsetSmall
            radius: height / 2
            color: control.quiet ? Theme.line : Qt.darker(control.tone, 1.35)
        }
        Rectangle {
            objectName: "buttonFace"
            y: control.sink
            width: parent.width
            height: parent.height - Theme.shadowOffsetSmall
            radius: height / 2
            color: !control.enabled ? control.disabledFill
                 : control.quiet ? (control.down ? Theme.paperDeep : Theme.card)
                                 : (control.down ? Qt.darker(control.tone, 1.12) : control.tone)
            border.color: control.visualFocus ? Theme.ink
                        : (!control.enabled || control.quiet ? Theme.line : "transparent")
            border.width: control.visualFocus ? 3 : Theme.borderWidth
        }
        // A pale halo outside the ink frame, so the focus reads on the dark screens too
        // (the ending, the gallery) and not only on paper.
        Rectangle {
            objectName: "focusHalo"
            visible: control.visualFocus
            x: -4
            y: control.sink - 4
            width: parent.width + 8
            height: parent.height - Theme.shadowOffsetSmall + 8
            radius: height / 2
            color: "transparent"
            border.width: 3
            border.color: "#F2FFFFFF"
        }
    }

    // The label sinks with the face when pressed: the offset moves its centre by half the sink.
    // The emoji is drawn in the colour-emoji face of its own, so symbols such as ⚙ or ↩ never
    // fall back to a flat glyph of the text face.
    Item {
        id: content
        x: control.horizontalPadding
        y: control.verticalPadding
        width: control.availableWidth
        height: Math.max(0, control.height - 2 * control.verticalPadding)
        implicitWidth: label.implicitWidth + (icon.visible ? icon.implicitWidth + Theme.spaceS : 0)
        implicitHeight: label.implicitHeight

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
                opacity: control.enabled ? 1.0 : 0.4
                anchors.verticalCenter: parent.verticalCenter
            }
            Text {
                id: label
                text: control.text
                font: control.font
                color: !control.enabled ? control.disabledInk : control.quiet ? Theme.ink : Theme.textOnAccent
                elide: Text.ElideRight
                width: Math.min(implicitWidth, control.availableWidth - (icon.visible ? icon.implicitWidth + Theme.spaceS : 0))
                anchors.verticalCenter: parent.verticalCenter
            }
        }
    }

    MouseArea {
        id: mouse
        anchors.fill: parent
        hoverEnabled: true
        onPressed: control.focusByPointer()
        onClicked: control.clicked()
    }
}
