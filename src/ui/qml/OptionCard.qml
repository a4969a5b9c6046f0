import QtQuick
import QtQuick.Layouts
import Deskfish

// One shop item or weekend choice. Shows the look its owner worked out (`card`, from
// option_card_map) as a wide row ("shop") or a tall tile, and raises pressed() when the left
// button goes down on a card that can be chosen, or on Enter / Space. `number` is its key,
// shown as a badge. It never decides anything itself.
KeyFocusItem {
    id: root

    property var card: ({})
    property int number: 0
    // Sizes inside the card are in design units, drawn at two stage pixels each.
    readonly property real u: 2
    readonly property bool shop: card.shopLayout === true
    readonly property bool selectable: card.canSelect !== false
    // Only under a pointer in use: a resting one would light a card the keyboard is not on.
    readonly property bool hovered: selectable && mouse.containsMouse && KeyboardFocus.pointerActive

    signal pressed()

    // A card that cannot be chosen is skipped by the keyboard; a screen reader still finds it.
    enabled: selectable
    onActivated: root.pressed()
    Accessible.role: Accessible.Button
    Accessible.name: (root.number > 0 ? root.number + "、" : "") + (root.card.title || "")
    Accessible.description: [root.card.priceText || "免费", root.card.group || "", root.card.desc || "",
                             root.card.effect || "", root.card.extraTag || "",
                             root.selectable ? "" : (root.card.hint || "")]
        .filter(part => part.length > 0).join("，")
    Accessible.onPressAction: if (root.selectable) root.pressed()

    implicitHeight: shop ? Math.max(72 * u, shopRow.implicitHeight + 2 * pad)
                         : Math.max(142 * u, tile.implicitHeight + 2 * pad)
    readonly property real pad: 7 * u

    // Fills: a translucent dark blue, lighter while hovered, darker and fainter when dimmed.
    readonly property color fill: !selectable ? "#7a10152a"
                                : hovered ? "#e62c3d6e"
                                : shop ? "#ee1a2138" : "#ee1d2747"
    readonly property color edge: !selectable ? "#5c626f"
                                : hovered ? card.hoverBorder || "#ffffff"
                                : card.border || "#887aa0"
    readonly property color titleColor: selectable ? card.titleColor || "#fff6ea" : "#8b909c"
    readonly property color priceColor: selectable ? card.priceColor || "#ffd65c" : "#a2706b"

    // Shadow, then the face.
    Rectangle {
        x: 0
        y: 3 * root.u
        width: parent.width
        height: parent.height
        radius: face.radius
        color: "#40000000"
        visible: root.selectable
    }
    Rectangle {
        id: face
        anchors.fill: parent
        radius: (root.shop ? 8 : 10) * root.u
        color: root.fill
        border.color: root.edge
        border.width: root.u
        Behavior on color { ColorAnimation { duration: Theme.motion(Theme.durationFast) } }
    }

    // Its number key, as a corner badge.
    Rectangle {
        objectName: "cardNumber"
        visible: root.number > 0
        x: -4 * root.u
        y: -4 * root.u
        z: 3
        width: 17 * root.u
        height: width
        radius: width / 2
        color: root.selectable ? "#fff6ea" : "#5c626f"
        border.color: root.selectable ? root.edge : "#3d4150"
        border.width: root.u
        Text {
            anchors.centerIn: parent
            text: root.number
            color: root.selectable ? "#1a2138" : "#c9ccd4"
            font.family: Theme.fontFamily
            font.pixelSize: 10 * root.u
            font.bold: true
        }
    }

    // Weekend tile: a colour bar down the left edge.
    Rectangle {
        visible: !root.shop
        x: root.u
        y: face.radius
        width: 5 * root.u
        height: parent.height - 2 * face.radius
        radius: width / 2
        color: root.card.barColor || "#8578cc"
    }

    // ---- shop row ----
    RowLayout {
        id: shopRow
        visible: root.shop
        anchors.fill: parent
        anchors.margins: root.pad
        spacing: 6 * root.u

        Item {
            Layout.alignment: Qt.AlignTop
            implicitWidth: 34 * root.u
            implicitHeight: 34 * root.u
            Text {
                anchors.centerIn: parent
                text: root.card.icon || ""
                font.family: Theme.emojiFamily
                font.pixelSize: 26 * root.u
                opacity: root.selectable ? 1.0 : 0.45
            }
        }

        ColumnLayout {
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignTop
            spacing: 2 * root.u

            Text {
                Layout.fillWidth: true
                text: root.card.title || ""
                visible: text.length > 0
                color: root.titleColor
                font.family: Theme.fontFamily
                font.pixelSize: 15 * root.u
                font.bold: true
                wrapMode: Text.WordWrap
            }
            Text {
                Layout.fillWidth: true
                text: root.card.group || ""
                visible: text.length > 0
                color: root.card.groupColor || "#a59fd9"
                font.family: Theme.fontFamily
                font.pixelSize: 10 * root.u
            }
            Text {
                Layout.fillWidth: true
                Layout.topMargin: root.u
                text: root.card.desc || ""
                visible: text.length > 0
                color: root.selectable ? root.card.descColor || "#bdc8d8" : "#7d828e"
                font.family: Theme.fontFamily
                font.pixelSize: 11 * root.u
                wrapMode: Text.WordWrap
            }
            Text {
                Layout.fillWidth: true
                Layout.topMargin: 2 * root.u
                text: root.card.effect || ""
                textFormat: Text.StyledText
                visible: text.length > 0
                color: root.card.effectColor || "#85edb3"
                opacity: root.selectable ? 1.0 : 0.6
                font.family: Theme.fontFamily
                font.pixelSize: 10 * root.u
                lineHeight: 1.1
                wrapMode: Text.WordWrap
            }
            Text {
                Layout.fillWidth: true
                text: root.card.extraTag || ""
                visible: text.length > 0
                color: "#ffe39a"
                font.family: Theme.fontFamily
                font.pixelSize: 10 * root.u
                font.bold: true
            }
            Text {
                Layout.fillWidth: true
                objectName: root.shop ? "cardHint" : ""
                text: root.card.hint || ""
                visible: !root.selectable && text.length > 0
                color: root.card.hintColor || "#fb7a6b"
                font.family: Theme.fontFamily
                font.pixelSize: 10 * root.u
                font.bold: true
            }
        }

        Text {
            Layout.alignment: Qt.AlignTop
            Layout.minimumWidth: 60 * root.u
            horizontalAlignment: Text.AlignRight
            text: root.card.priceText || "免费"
            color: root.priceColor
            font.family: Theme.fontFamily
            font.pixelSize: 16 * root.u
            font.bold: true
        }
    }

    // ---- weekend tile ----
    ColumnLayout {
        id: tile
        visible: !root.shop
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.leftMargin: root.pad + 4 * root.u
        anchors.rightMargin: root.pad
        anchors.topMargin: root.pad
        spacing: 3 * root.u

        RowLayout {
            Layout.fillWidth: true
            Text {
                text: root.card.icon || ""
                font.family: Theme.emojiFamily
                font.pixelSize: 24 * root.u
                opacity: root.selectable ? 1.0 : 0.45
            }
            Item { Layout.fillWidth: true }
            Text {
                Layout.alignment: Qt.AlignTop
                text: root.card.priceText || "免费"
                color: root.priceColor
                font.family: Theme.fontFamily
                font.pixelSize: 13 * root.u
                font.bold: true
            }
        }
        Text {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: root.card.title || ""
            visible: text.length > 0
            color: root.titleColor
            font.family: Theme.fontFamily
            font.pixelSize: 15 * root.u
            font.bold: true
            wrapMode: Text.WordWrap
        }
        Text {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: root.card.group || ""
            visible: text.length > 0
            color: root.card.groupColor || "#a59fd9"
            font.family: Theme.fontFamily
            font.pixelSize: 11 * root.u
            wrapMode: Text.WordWrap
        }
        Text {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: root.card.extraTag || ""
            visible: text.length > 0
            color: "#ffe39a"
            font.family: Theme.fontFamily
            font.pixelSize: 10 * root.u
        }
        Rectangle {
            Layout.fillWidth: true
            Layout.topMargin: 2 * root.u
            Layout.bottomMargin: 2 * root.u
            implicitHeight: root.u
            color: root.card.separator || "#4d8578cc"
        }
        Text {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: root.card.desc || ""
            visible: text.length > 0
            color: root.selectable ? root.card.descColor || "#bdc8d8" : "#7d828e"
            font.family: Theme.fontFamily
            font.pixelSize: 10 * root.u
            wrapMode: Text.WordWrap
        }
        Text {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: root.card.effect || ""
            textFormat: Text.StyledText
            visible: text.length > 0
            color: root.card.effectColor || "#85edb3"
            opacity: root.selectable ? 1.0 : 0.6
            font.family: Theme.fontFamily
            font.pixelSize: 10 * root.u
            lineHeight: 1.1
            wrapMode: Text.WordWrap
        }
        Text {
            Layout.fillWidth: true
            objectName: root.shop ? "" : "cardHint"
            horizontalAlignment: Text.AlignHCenter
            text: root.card.hint || ""
            visible: !root.selectable && text.length > 0
            color: root.card.hintColor || "#fb7a6b"
            font.family: Theme.fontFamily
            font.pixelSize: 10 * root.u
            font.bold: true
        }
    }

    MouseArea {
        id: mouse
        anchors.fill: parent
        enabled: root.selectable
        hoverEnabled: true
        acceptedButtons: Qt.LeftButton
        cursorShape: root.selectable ? Qt.PointingHandCursor : Qt.ArrowCursor
        onPressed: {
            root.focusByPointer()
            root.pressed()
        }
    }

    FocusRing { targetRadius: face.radius }
}
