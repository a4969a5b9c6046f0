import QtQuick
import Deskfish

// Tap as the ring closes on the dot: three calm beats. The hit area's geometry is the
// logic's, in a 160 x 160 square drawn larger.
Column {
    id: game

    property var rhythm: ({})
    property bool active: false
    // Space or Enter on the hit area, the moment it goes down.
    signal tapped()

    spacing: Theme.spaceS

    function hit() {
        burst.restart()
    }

    Text {
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        text: game.rhythm.hint || ""
        color: "#F3EDF6"
        font.family: Theme.fontFamily
        font.pixelSize: Theme.fontBody
    }

    KeyFocusItem {
        id: frame
        objectName: "qteRhythmFrame"
        anchors.horizontalCenter: parent.horizontalCenter
        width: 160 * areaScale
        height: 160 * areaScale
        readonly property real areaScale: 1.75
        activateOnPress: true
        enabled: game.active
        onActivated: game.tapped()
        Accessible.role: Accessible.Button
        Accessible.name: "节拍区"
        Accessible.description: [game.rhythm.hint || "", game.rhythm.progress || "", game.rhythm.status || ""]
            .filter(line => line.length > 0).join("，")
        Accessible.onPressAction: if (frame.enabled) game.tapped()
        FocusRing { targetRadius: width / 2 }

        Item {
            id: area
            objectName: "qteRhythmArea"
            width: 160
            height: 160
            scale: frame.areaScale
            transformOrigin: Item.TopLeft

            Rectangle {
                anchors.fill: parent
                radius: 80
                color: "#1FFFFFFF"
            }
            // Judge ring: where the outer ring lands on the beat.
            Rectangle {
                id: judge
                x: 48; y: 48; width: 64; height: 64
                radius: 32
                color: "transparent"
                border.color: game.rhythm.judgeColor || "#4D8CA3CC"
                border.width: 5
            }
            Rectangle {
                id: judgeFlash
                x: 48; y: 48; width: 64; height: 64
                radius: 32
                color: "transparent"
                border.color: "#FFEE33"
                border.width: 6
                opacity: 0
            }
            // Outer ring, closing in.
            Rectangle {
                x: game.rhythm.ringPos || 5
                y: game.rhythm.ringPos || 5
                width: game.rhythm.ringSize || 150
                height: width
                radius: width / 2
                color: "transparent"
                border.color: game.rhythm.ringBorder || "transparent"
                border.width: 4
            }
            Rectangle {
                x: game.rhythm.dotPos || 68
                y: game.rhythm.dotPos || 68
                width: game.rhythm.dotSize || 24
                height: width
                radius: width / 2
                color: game.rhythm.dotColor || "#DDE6FA"
                opacity: game.rhythm.dotOpacity || 0.45
            }
            // The hit burst: pops to its hit size and a warm colour, then eases back.
            Rectangle {
                id: pop
                x: 68; y: 68; width: 24; height: 24
                radius: width / 2
                color: "#FFC83D"
                opacity: 0
            }
        }
    }

    // The verdict of the last tap. Full width, so the column keeps its row while it is empty
    // (a positioner skips an item of no width) and the game does not shift when it appears.
    Text {
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        height: 48
        text: game.rhythm.status || ""
        color: game.rhythm.status === "早了" || game.rhythm.status === "慢了" ? "#FF6B6B" : "#FFE066"
        font.family: Theme.fontFamily
        font.pixelSize: Theme.fontHeading
        font.bold: true
    }
    Text {
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        text: game.rhythm.dots || ""
        color: "#FFE066"
        font.family: Theme.fontFamily
        font.pixelSize: Theme.fontLarge
    }
    Text {
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        text: game.rhythm.progress || ""
        color: "#CFC6D6"
        font.family: Theme.fontFamily
        font.pixelSize: Theme.fontSmall
    }

    ParallelAnimation {
        id: burst
        NumberAnimation { target: pop; property: "opacity"; from: 1; to: 0; duration: 350 }
        NumberAnimation { target: pop; property: "width"; from: 40; to: 24; duration: 280; easing.type: Easing.OutCubic }
        NumberAnimation { target: pop; property: "height"; from: 40; to: 24; duration: 280; easing.type: Easing.OutCubic }
        NumberAnimation { target: pop; property: "x"; from: 60; to: 68; duration: 280; easing.type: Easing.OutCubic }
        NumberAnimation { target: pop; property: "y"; from: 60; to: 68; duration: 280; easing.type: Easing.OutCubic }
        NumberAnimation { target: judgeFlash; property: "opacity"; from: 1; to: 0; duration: 450 }
    }
}
