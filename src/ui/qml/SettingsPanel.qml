import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Deskfish

// The volume settings as a modal card: music and sound sliders (0 to 1, used as volumes
// directly) and a close button. It only reports; its owner applies and saves.
FocusLayer {
    id: layer
    defaultFocus: closeButton

    property bool shown: false
    property bool reducedMotion: false
    signal bgmMoved(real value)
    signal sfxMoved(real value)
    signal reducedMotionToggled(bool on)
    signal closed()

    // Sets both sliders from the current volumes and puts the focus on the close button.
    function open(bgm: real, sfx: real) {
        bgmSlider.value = bgm
        sfxSlider.value = sfx
        closeButton.forceActiveFocus()
    }

    visible: shown
    opacity: shown ? 1 : 0
    Behavior on opacity { NumberAnimation { duration: Theme.durationFast } }

    Rectangle {
        anchors.fill: parent
        color: Theme.scrim
    }
    MouseArea {
        anchors.fill: parent
        hoverEnabled: true
        acceptedButtons: Qt.AllButtons
        onWheel: (wheel) => wheel.accepted = true
    }

    component VolumeRow: ColumnLayout {
        id: row
        property string emoji
        property string label
        property alias slider: control
        signal moved(real value)
        spacing: Theme.spaceS

        RowLayout {
            Layout.fillWidth: true
            Text {
                text: row.emoji
                font.family: Theme.emojiFamily
                font.pixelSize: Theme.fontLarge
            }
            Text {
                Layout.fillWidth: true
                text: row.label
                font.family: Theme.fontFamily
                font.pixelSize: Theme.fontBody
                font.bold: true
                color: Theme.ink
            }
            Text {
                text: Math.round(control.value * 100) + "%"
                font.family: Theme.fontFamily
                font.pixelSize: Theme.fontBody
                color: Theme.accentDeep
            }
        }
        Slider {
            id: control
            objectName: row.objectName + "Slider"
            Layout.fillWidth: true
            from: 0
            to: 1
            stepSize: 0.01
            focusPolicy: Qt.StrongFocus
            onMoved: row.moved(value)
            Accessible.name: row.label

            background: Item {
                x: control.leftPadding
                y: control.topPadding + control.availableHeight / 2 - height / 2
                width: control.availableWidth
                height: 14
                implicitWidth: 400
                implicitHeight: 14
                Rectangle {
                    anchors.fill: parent
                    radius: height / 2
                    color: Theme.paperDeep
                    border.color: Theme.line
                    border.width: 1
                }
                Rectangle {
                    width: control.visualPosition * parent.width
                    height: parent.height
                    radius: height / 2
                    color: Theme.accent
                }
            }
            handle: Item {
                x: control.leftPadding + control.visualPosition * (control.availableWidth - width)
                y: control.topPadding + control.availableHeight / 2 - height / 2
                implicitWidth: 44
                implicitHeight: 44
                Rectangle {
                    y: 3
                    width: parent.width
                    height: parent.height
                    radius: width / 2
                    color: Theme.shadow
                }
                Rectangle {
                    width: parent.width
                    height: parent.height
                    radius: width / 2
                    color: control.pressed ? Theme.accentSoft : Theme.card
                    border.color: control.visualFocus ? Theme.ink : Theme.accent
                    border.width: control.visualFocus ? 4 : 3
                }
            }
        }
    }

    Panel {
        anchors.centerIn: parent
        width: 600
        height: content.implicitHeight + 2 * padding

        ColumnLayout {
            id: content
            width: parent.width
            spacing: Theme.spaceL

            Text {
                Layout.fillWidth: true
                text: "设置"
                horizontalAlignment: Text.AlignHCenter
                font.family: Theme.fontFamily
                font.pixelSize: Theme.fontHeading
                font.bold: true
                color: Theme.ink
            }
            VolumeRow {
                id: bgmRow
                objectName: "bgmRow"
                Layout.fillWidth: true
                emoji: "🎵"
                label: "音乐音量"
                onMoved: (value) => layer.bgmMoved(value)
            }
            VolumeRow {
                id: sfxRow
                objectName: "sfxRow"
                Layout.fillWidth: true
                emoji: "🔊"
                label: "音效音量"
                onMoved: (value) => layer.sfxMoved(value)
            }
            // Reduced motion: a switch row, the whole row pressable.
            KeyFocusItem {
                id: motionToggle
                objectName: "reducedMotionToggle"
                readonly property bool checked: layer.reducedMotion
                Layout.fillWidth: true
                implicitHeight: motionRow.implicitHeight + 2 * Theme.spaceS
                onActivated: layer.reducedMotionToggled(!checked)

                Accessible.role: Accessible.CheckBox
                Accessible.name: "减少动效"
                Accessible.description: motionHint.text
                Accessible.checkable: true
                Accessible.checked: checked
                Accessible.onPressAction: layer.reducedMotionToggled(!checked)
                Accessible.onToggleAction: layer.reducedMotionToggled(!checked)

                RowLayout {
                    id: motionRow
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: Theme.spaceS
                    Text {
                        text: "🍃"
                        font.family: Theme.emojiFamily
                        font.pixelSize: Theme.fontLarge
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 2
                        Text {
                            text: "减少动效"
                            font.family: Theme.fontFamily
                            font.pixelSize: Theme.fontBody
                            font.bold: true
                            color: Theme.ink
                        }
                        Text {
                            id: motionHint
                            Layout.fillWidth: true
                            text: "少些装饰动画，游戏节奏不变"
                            wrapMode: Text.WordWrap
                            font.family: Theme.fontFamily
                            font.pixelSize: Theme.fontTiny
                            color: Theme.inkSoft
                        }
                    }
                    // The switch: a track with a knob, teal and right when on.
                    Rectangle {
                        objectName: "reducedMotionSwitch"
                        implicitWidth: 88
                        implicitHeight: 48
                        radius: height / 2
                        color: motionToggle.checked ? Theme.accent : Theme.paperDeep
                        border.color: motionToggle.checked ? Theme.accentDeep : Theme.line
                        border.width: Theme.borderWidth
                        Rectangle {
                            width: 38
                            height: 38
                            radius: 19
                            anchors.verticalCenter: parent.verticalCenter
                            x: motionToggle.checked ? parent.width - width - 5 : 5
                            color: Theme.card
                            border.color: Theme.line
                            border.width: 1
                            Behavior on x { NumberAnimation { duration: Theme.motion(Theme.durationFast) } }
                        }
                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            x: motionToggle.checked ? 12 : parent.width - width - 10
                            text: motionToggle.checked ? "开" : "关"
                            font.family: Theme.fontFamily
                            font.pixelSize: Theme.fontTiny
                            font.bold: true
                            color: motionToggle.checked ? Theme.textOnAccent : Theme.inkSoft
                        }
                    }
                }
                MouseArea {
                    anchors.fill: parent
                    onPressed: motionToggle.focusByPointer()
                    onClicked: layer.reducedMotionToggled(!motionToggle.checked)
                }
                FocusRing { targetRadius: Theme.radiusS }
            }
            AppButton {
                id: closeButton
                objectName: "settingsCloseButton"
                Layout.alignment: Qt.AlignHCenter
                Layout.topMargin: Theme.spaceS
                Layout.preferredWidth: 320
                text: "好了"
                emoji: "✅"
                onClicked: layer.closed()
            }
        }
    }

    property alias bgmSlider: bgmRow.slider
    property alias sfxSlider: sfxRow.slider
}
