import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Deskfish

// The volume settings as a modal card: music and sound sliders (0 to 1, used as volumes
// directly) and a close button. It only reports; its owner applies and saves.
Item {
    id: layer

    property bool shown: false
    signal bgmMoved(real value)
    signal sfxMoved(real value)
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
        // Neighbours for the arrow keys and Tab, so the focus stays inside the card.
        property Item upItem: null
        property Item downItem: null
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
            KeyNavigation.up: row.upItem
            KeyNavigation.down: row.downItem
            KeyNavigation.backtab: row.upItem
            KeyNavigation.tab: row.downItem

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
                upItem: closeButton
                downItem: sfxRow.slider
                onMoved: (value) => layer.bgmMoved(value)
            }
            VolumeRow {
                id: sfxRow
                objectName: "sfxRow"
                Layout.fillWidth: true
                emoji: "🔊"
                label: "音效音量"
                upItem: bgmRow.slider
                downItem: closeButton
                onMoved: (value) => layer.sfxMoved(value)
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
                KeyNavigation.up: sfxRow.slider
                KeyNavigation.down: bgmRow.slider
                KeyNavigation.backtab: sfxRow.slider
                KeyNavigation.tab: bgmRow.slider
            }
        }
    }

    property alias bgmSlider: bgmRow.slider
    property alias sfxSlider: sfxRow.slider
}
