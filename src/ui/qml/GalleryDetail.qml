import QtQuick
import Deskfish

// The detail layer of the gallery: a near-black dim over the whole screen with one card in
// its rarity colour. Any primary press closes it, and so do Enter, Space and Escape.
FocusLayer {
    id: detailLayer

    property var detail: ({})
    signal closed()

    Accessible.role: Accessible.Dialog
    Accessible.name: detailLayer.detail.title || ""
    Accessible.description: detailLayer.detail.description || ""
    onVisibleChanged: if (visible) ScreenReader.announce([detail.plaque || "", detail.title || "", detail.description || ""].filter(t => t.length > 0).join("\n"))

    readonly property color tone: detail.color || "#FFFFFF"
    readonly property int glowSize: detail.glowSize || 0
    readonly property real glowOpacity: detail.glowOpacity || 0

    Rectangle {
        anchors.fill: parent
        color: Qt.rgba(0.02, 0.03, 0.05, 0.88)
    }

    // Catches every press, the card's included.
    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.LeftButton
        hoverEnabled: true
        onClicked: detailLayer.closed()
        onWheel: (wheel) => wheel.accepted = true
    }

    // The glow: rings of the rarity colour, fading outwards.
    Repeater {
        model: detailLayer.glowSize > 0 ? 4 : 0
        delegate: Rectangle {
            required property int index
            readonly property real spread: detailLayer.glowSize * (index + 1) / 4
            x: detailCard.x - spread
            y: detailCard.y - spread
            width: detailCard.width + 2 * spread
            height: detailCard.height + 2 * spread
            radius: detailCard.radius + spread
            color: "transparent"
            border.width: detailLayer.glowSize / 4 + 1
            border.color: Qt.rgba(detailLayer.tone.r, detailLayer.tone.g, detailLayer.tone.b, detailLayer.glowOpacity * (1 - index / 4))
        }
    }

    Rectangle {
        id: detailCard
        objectName: "detailCard"
        anchors.centerIn: parent
        anchors.verticalCenterOffset: -Theme.spaceL
        width: Math.max(320, parent.width - 2 * Theme.margin - 40)
        height: column.implicitHeight + 2 * Theme.spaceM
        radius: Theme.radiusM
        color: "#22212F"
        border.width: detailLayer.detail.borderWidth || 1
        border.color: detailLayer.tone

        Column {
            id: column
            x: Theme.spaceM
            y: Theme.spaceM
            width: parent.width - 2 * Theme.spaceM
            spacing: Theme.spaceM

            // Plaque.
            Rectangle {
                width: parent.width
                height: plaqueColumn.implicitHeight + 2 * Theme.spaceS
                radius: Theme.radiusS
                color: Qt.rgba(detailLayer.tone.r, detailLayer.tone.g, detailLayer.tone.b, 0.12)
                Column {
                    id: plaqueColumn
                    anchors.centerIn: parent
                    width: parent.width - 2 * Theme.spaceM
                    spacing: 2
                    Text {
                        objectName: "detailPlaque"
                        width: parent.width
                        visible: text.length > 0
                        text: detailLayer.detail.plaque || ""
                        color: detailLayer.tone
                        horizontalAlignment: Text.AlignHCenter
                        font.family: Theme.fontFamily
                        font.pixelSize: Theme.fontSmall
                        font.bold: true
                        font.letterSpacing: 2
                    }
                    Text {
                        objectName: "detailTitle"
                        width: parent.width
                        text: detailLayer.detail.title || ""
                        color: detailLayer.detail.titleColor || "#F2F2F2"
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.WordWrap
                        font.family: Theme.titleFamily
                        font.pixelSize: Theme.fontHeading
                    }
                }
            }

            // Picture area: the art whole, centred.
            Item {
                width: parent.width
                height: Math.max(420, 640)
                Image {
                    objectName: "detailArt"
                    anchors.fill: parent
                    visible: source.toString().length > 0
                    // Asked for once the layer is laid out, so it decodes at its shown size only.
                    source: width > 0 && height > 0 ? detailLayer.detail.art || "" : ""
                    sourceSize: Qt.size(Math.ceil(width * Theme.pictureScale), Math.ceil(height * Theme.pictureScale))
                    fillMode: Image.PreserveAspectFit
                    asynchronous: true
                    smooth: true
                    mipmap: true
                }
            }

            Rectangle {
                objectName: "detailDescription"
                width: parent.width
                visible: (detailLayer.detail.description || "").length > 0
                height: Math.max(70, descText.implicitHeight + 2 * Theme.spaceS)
                radius: Theme.radiusS
                color: "#2E2D40"
                Text {
                    id: descText
                    anchors.centerIn: parent
                    width: parent.width - 2 * Theme.spaceM
                    text: detailLayer.detail.description || ""
                    color: "#E6E8F2"
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.WordWrap
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.fontSmall
                }
            }
        }
    }

    // The keys close it as well as a press does; the second line says which.
    Column {
        objectName: "detailHint"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: Theme.spaceL
        spacing: 2
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: "点击任意位置返回"
            color: "#8E93A8"
            font.family: Theme.fontFamily
            font.pixelSize: Theme.fontTiny
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: "或按 Esc、Enter、空格"
            color: "#8E93A8"
            font.family: Theme.fontFamily
            font.pixelSize: Theme.fontTiny
        }
    }
}
