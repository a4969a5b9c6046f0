import QtQuick
import Deskfish

// The desk: drag the give-away into its hiding place. The logic works in desk pixels; the
// desk is drawn larger and the pointer is read in its own (unscaled) coordinates.
Item {
    id: game

    property var desk: ({})
    property bool active: false
    property string outcome: "none"
    signal grab(real x, real y)
    signal moveTo(real x, real y)
    signal drop()
    // Space or Enter on the item: pick it up or put it down.
    signal keyToggle()

    readonly property real deskScale: desk.width > 0 ? width / desk.width : 1

    readonly property real deskHeight: (desk.height || 280) * deskScale
    implicitHeight: deskHeight + Theme.spaceS + hintLine.implicitHeight

    // A tint multiplies over the picture; without a multiply effect, lay a translucent wash
    // whose strength follows how far the tint is from white.
    function wash(tint) {
        const strength = 1 - Math.min(tint.r, tint.g, tint.b)
        return Qt.rgba(0.25, 0.85, 0.3, strength * 0.6)
    }

    Item {
        id: surface
        objectName: "qteDesk"
        width: game.desk.width || 400
        height: game.desk.height || 280
        scale: game.deskScale
        transformOrigin: Item.TopLeft

        // The desk top, with a keyboard and a mug for company, clear of every layout.
        Rectangle {
            anchors.fill: parent
            radius: 14
            gradient: Gradient {
                GradientStop { position: 0.0; color: "#D7A877" }
                GradientStop { position: 1.0; color: "#B98553" }
            }
            border.color: "#8C5E34"
            border.width: 2
        }
        Rectangle {
            x: 14; y: 246; width: 176; height: 24; radius: 6
            color: "#E9E4DC"; border.color: "#B8B0A4"; border.width: 1
            Row {
                anchors.centerIn: parent
                spacing: 3
                Repeater {
                    model: 14
                    Rectangle { width: 9; height: 6; radius: 2; color: "#C9C2B7" }
                }
            }
        }
        Text {
            x: 352; y: 6
            text: "☕"
            font.family: Theme.emojiFamily
            font.pixelSize: 28
            opacity: 0.85
        }

        // The hiding place.
        Item {
            id: target
            objectName: "qteDragTarget"
            x: game.desk.targetX || 0
            y: game.desk.targetY || 0
            width: game.desk.targetW || 0
            height: game.desk.targetH || 0

            Rectangle {
                anchors.fill: parent
                anchors.margins: -5
                radius: 16
                color: "transparent"
                border.color: game.desk.targetGlowSolid ? "#3DFF6A" : "#B6FFC6"
                border.width: 4
                opacity: game.desk.targetGlowOpacity || 0
            }
            Rectangle {
                anchors.fill: parent
                radius: 12
                color: "#6B4E3A"
                border.color: "#4B3526"
                border.width: 2
                visible: game.desk.targetLabelVisible === true
            }
            Image {
                anchors.fill: parent
                source: width > 0 && height > 0 ? game.desk.targetImage || "" : ""
                sourceSize: Qt.size(Math.ceil(width * Theme.pictureScale), Math.ceil(height * Theme.pictureScale))
                fillMode: Image.PreserveAspectFit
                visible: source != ""
            }
            Rectangle {
                anchors.fill: parent
                radius: 12
                color: game.desk.zoneTint ? game.wash(game.desk.zoneTint) : "transparent"
            }
            Text {
                anchors.centerIn: parent
                width: parent.width - 8
                visible: game.desk.targetLabelVisible === true
                text: game.desk.targetName || ""
                color: "#FFF6E8"
                font.family: Theme.fontFamily
                font.pixelSize: 20
                font.bold: true
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
            }
        }

        // The give-away.
        KeyFocusItem {
            id: item
            objectName: "qteDragItem"
            activateOnPress: true
            enabled: game.active
            onActivated: game.keyToggle()
            Accessible.role: Accessible.Button
            Accessible.name: game.desk.itemName || ""
            Accessible.description: (game.desk.dragging ? "已拿起" : "放在桌上") + "，藏到" + (game.desk.targetName || "")
                                    + (game.desk.overTarget ? "：位置对了，放下就好" : "") + "。" + (game.desk.hint || "")
            Accessible.onPressAction: if (item.enabled) game.keyToggle()
            x: game.desk.itemX || 0
            y: game.desk.itemY || 0
            width: game.desk.itemW || 0
            height: game.desk.itemH || 0
            z: 2
            // Once hidden it slips away into its place.
            scale: game.outcome === "success" ? 0.55 : (game.desk.dragging ? 1.06 : 1.0)
            opacity: game.outcome === "success" ? 0.0 : 1.0
            Behavior on scale { NumberAnimation { duration: 260; easing.type: Easing.InBack } }
            Behavior on opacity { NumberAnimation { duration: 300 } }

            Rectangle {
                anchors.fill: parent
                anchors.margins: -5
                radius: 16
                color: "transparent"
                border.color: "#FFE066"
                border.width: 4
                opacity: game.desk.itemGlowOpacity || 0
            }
            Rectangle {
                x: 3; y: 6
                width: parent.width; height: parent.height
                radius: 12
                color: "#40000000"
            }
            Rectangle {
                anchors.fill: parent
                radius: 12
                color: "#FFE9A8"
                border.color: "#D9A93A"
                border.width: 2
                visible: game.desk.itemLabelVisible === true
            }
            Image {
                anchors.fill: parent
                source: width > 0 && height > 0 ? game.desk.itemImage || "" : ""
                sourceSize: Qt.size(Math.ceil(width * Theme.pictureScale), Math.ceil(height * Theme.pictureScale))
                fillMode: Image.PreserveAspectFit
                visible: source != ""
            }
            Rectangle {
                anchors.fill: parent
                radius: 12
                color: game.desk.itemTint ? game.wash(game.desk.itemTint) : "transparent"
            }
            Text {
                anchors.centerIn: parent
                visible: game.desk.itemLabelVisible === true
                text: game.desk.itemName || ""
                color: "#5A3E0A"
                font.family: Theme.fontFamily
                font.pixelSize: 24
                font.bold: true
            }
            FocusRing { targetRadius: 12 }
        }

        MouseArea {
            anchors.fill: parent
            enabled: game.active
            preventStealing: true
            onPressed: (mouse) => game.grab(mouse.x, mouse.y)
            onPositionChanged: (mouse) => game.moveTo(mouse.x, mouse.y)
            onReleased: game.drop()
            onCanceled: game.drop()
        }
    }

    Text {
        id: hintLine
        objectName: "qteDeskHint"
        y: game.deskHeight + Theme.spaceS
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        elide: Text.ElideRight
        text: game.desk.hint || ""
        color: "#E6E0EC"
        font.family: Theme.fontFamily
        font.pixelSize: Theme.fontSmall
    }
}
