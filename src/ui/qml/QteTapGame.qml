import QtQuick
import Deskfish

// The mash button. After the end it turns into a green or red result panel.
Item {
    id: game

    property var tap: ({})
    signal mash()

    implicitHeight: 210

    function flash() {
        flashAnim.restart()
    }

    readonly property string result: tap.result || "none"
    // A new game starts with the button at rest.
    onResultChanged: if (result === "none") {
        flashAnim.stop()
        button.scale = 1.0
        shine.opacity = 0
    }
    readonly property color resultColor: result === "success" ? Theme.success : Theme.danger

    // Soft shadow under either look.
    Rectangle {
        x: button.x
        y: button.y + Theme.shadowOffset
        width: button.width
        height: button.height
        radius: game.result === "none" ? 30 : 14
        color: Theme.shadow
        scale: button.scale
    }

    KeyFocusItem {
        id: button
        objectName: "qteMashButton"
        anchors.fill: parent
        transformOrigin: Item.Center
        // Every press of Space or Enter is one mash, the moment it goes down.
        activateOnPress: true
        enabled: game.tap.enabled === true
        onActivated: game.mash()
        Accessible.role: Accessible.Button
        Accessible.name: game.tap.buttonText || ""
        Accessible.description: "连按空格或回车"
        Accessible.onPressAction: if (button.enabled) game.mash()

        // The live button.
        Rectangle {
            anchors.fill: parent
            visible: game.result === "none"
            radius: 30
            gradient: Gradient {
                GradientStop { position: 0.0; color: mashArea.pressed ? "#D63B40" : "#F25A5F" }
                GradientStop { position: 1.0; color: "#C7283A" }
            }
            border.color: "#FFD3D3"
            border.width: 3
        }

        // The result panel: a 4 px border on the left, 2 px elsewhere.
        Rectangle {
            anchors.fill: parent
            visible: game.result !== "none"
            radius: 14
            color: game.resultColor
            Rectangle {
                anchors.fill: parent
                anchors.leftMargin: 4
                anchors.topMargin: 2
                anchors.rightMargin: 2
                anchors.bottomMargin: 2
                radius: 12
                color: game.result === "success" ? "#E4F6E8" : "#FBE1E0"
            }
        }

        Rectangle {
            id: shine
            anchors.fill: parent
            radius: 30
            color: "#FFFFFF"
            opacity: 0
        }

        Column {
            anchors.centerIn: parent
            spacing: Theme.spaceXs
            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                text: game.result === "none" ? "👆" : (game.result === "success" ? "✅" : "👀")
                font.family: Theme.emojiFamily
                font.pixelSize: 54
            }
            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                text: game.tap.buttonText || ""
                color: game.result === "none" ? "#FFFFFF" : game.resultColor
                font.family: Theme.fontFamily
                font.pixelSize: 40
                font.bold: true
            }
            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                visible: game.result === "none"
                text: "空格键也行"
                color: "#FFE1E1"
                font.family: Theme.fontFamily
                font.pixelSize: Theme.fontTiny
            }
        }

        // A pointer handler sees each finger or button press once, however fast they come:
        // no synthesized mouse events, no double clicks.
        TapHandler {
            id: mashArea
            enabled: game.tap.enabled === true
            acceptedButtons: Qt.LeftButton
            gesturePolicy: TapHandler.WithinBounds
            onPressedChanged: if (pressed) game.mash()
        }
        FocusRing { targetRadius: 30 }
    }

    ParallelAnimation {
        id: flashAnim
        NumberAnimation { target: button; property: "scale"; from: 0.965; to: 1.0; duration: 100 }
        NumberAnimation { target: shine; property: "opacity"; from: 0.35; to: 0.0; duration: 160 }
    }
}
