import QtQuick
import Deskfish

// One HUD stat: its label ("快乐：50") over a bar filled to the value (0-100). The label's
// colour comes from the game logic (white, or red in danger); pulse() flashes it briefly.
Item {
    id: bar

    // id, text, value, danger, colour: one stat of the HUD model.
    property var stat: ({})
    property string statId: stat.id || ""
    property string text: stat.text || ""
    property int value: stat.value || 0
    property color labelColor: stat.colour || "#FFFFFF"
    property bool danger: stat.danger || false
    property bool showBar: true

    implicitHeight: label.implicitHeight + (showBar ? Theme.spaceXs + track.height : 0)

    // Read as "快乐 96": the label without its colon.
    Accessible.role: Accessible.StaticText
    Accessible.name: (bar.stat.text || "").replace("：", " ")

    // The pulse tints a copy of the colour, so the label stays bound to the logic's colour.
    property bool flashing: false
    property color flashColor: labelColor
    // Read by the tests: the tint a pulse last went to.
    property color lastPulseTint: "transparent"

    function pulse(rise: bool, scaleTo: real, riseTint: color, fallTint: color, ms: int) {
        pulseAnim.stop()
        flashOut.from = bar.labelColor
        flashOut.to = rise ? riseTint : fallTint
        bar.lastPulseTint = flashOut.to
        flashBack.to = bar.labelColor
        grow.to = scaleTo
        grow.duration = ms / 2
        shrink.duration = ms / 2
        flashOut.duration = ms / 2
        flashBack.duration = ms / 2
        pulseAnim.start()
    }

    Text {
        id: label
        text: bar.text
        color: bar.flashing ? bar.flashColor : bar.labelColor
        font.family: Theme.fontFamily
        font.pixelSize: Theme.fontSmall
        font.bold: bar.danger
        transformOrigin: Item.Left
        width: parent.width
        elide: Text.ElideRight
    }

    SequentialAnimation {
        id: pulseAnim
        PropertyAction { target: bar; property: "flashing"; value: true }
        ParallelAnimation {
            NumberAnimation { id: grow; target: label; property: "scale"; easing.type: Easing.OutQuad }
            ColorAnimation { id: flashOut; target: bar; property: "flashColor" }
        }
        ParallelAnimation {
            NumberAnimation { id: shrink; target: label; property: "scale"; to: 1.0; easing.type: Easing.InQuad }
            ColorAnimation { id: flashBack; target: bar; property: "flashColor" }
        }
        PropertyAction { target: bar; property: "flashing"; value: false }
    }

    Rectangle {
        id: track
        visible: bar.showBar
        anchors.top: label.bottom
        anchors.topMargin: Theme.spaceXs
        width: parent.width
        height: 14
        radius: height / 2
        color: "#33FFFFFF"

        Rectangle {
            width: Math.max(height, parent.width * Math.max(0, Math.min(100, bar.value)) / 100)
            visible: bar.value > 0
            height: parent.height
            radius: height / 2
            color: bar.danger ? Theme.danger : Theme.statColor(bar.statId)
            Behavior on width { NumberAnimation { duration: Theme.durationNormal; easing.type: Easing.OutCubic } }
        }
    }
}
