import QtQuick
import QtQuick.Layouts
import Deskfish

// The evening shop over the game screen: a night sky, the header, three item rows, the way
// home and, after a purchase, the result modal on a 65 % dim. Give `logic` to the game
// screen's model as its night-shop point. A modal layer for the keyboard: the focus starts
// on the first card that can be bought, 1 to 3 press the cards.
FocusLayer {
    id: root
    objectName: "nightShop"

    property ScreenRouter router
    readonly property alias logic: shopLogic
    readonly property var page: shopLogic.page

    visible: shopLogic.shown
    z: 60
    defaultFocus: {
        for (let i = 0; i < cardRepeater.count; ++i) {
            const card = cardRepeater.itemAt(i)
            if (card && card.selectable)
                return card
        }
        return skipButton
    }
    onVisibleChanged: if (visible) ScreenReader.announce((root.page.title || "") + "\n" + (root.page.status || ""))

    Keys.onPressed: (event) => {
        const n = event.key - Qt.Key_1
        if (n < 0 || n >= cardRepeater.count)
            return
        event.accepted = true
        if (event.isAutoRepeat || shopLogic.modalShown)
            return
        const card = cardRepeater.itemAt(n)
        if (card.selectable && pageGuard.pass())
            shopLogic.pressCard(n)
        else
            ScreenReader.announce(card.card.hint || "")
    }

    NightShopScreenModel {
        id: shopLogic
        router: root.router
        onScrollToTop: list.contentY = 0
    }

    // Escape / back; true when the shop took it. On the purchase result it is the card's
    // confirm, and waits the card's guard time like it.
    function cancel(): bool {
        if (!shopLogic.shown)
            return shopLogic.cancel()
        if (shopLogic.modalShown)
            modal.tryDismiss()
        else if (pageGuard.pass())
            shopLogic.cancel()
        return true
    }
    // The page ignores keys and clicks for a moment after it opens: the key that closed the
    // day's result, pressed twice, must neither buy the first item nor go home.
    AcceptGuard {
        id: pageGuard
        watching: shopLogic.shown
    }
    readonly property bool accepting: !shopLogic.shown || (shopLogic.modalShown ? modal.accepting : pageGuard.open)
    // Enter that no card or button took confirms the modal.
    function accept(): bool {
        if (!shopLogic.shown)
            return false
        if (shopLogic.modalShown)
            modal.tryDismiss()
        return true
    }

    // A night sky: deep blue with a moon and a scatter of stars.
    Rectangle {
        anchors.fill: parent
        gradient: Gradient {
            GradientStop { position: 0.0; color: "#0c1230" }
            GradientStop { position: 0.55; color: "#18214a" }
            GradientStop { position: 1.0; color: "#2a2450" }
        }
    }
    Repeater {
        model: 36
        delegate: Rectangle {
            required property int index
            readonly property real size: 2 + (index * 7) % 4
            x: (index * 197) % root.width
            y: (index * 131) % (root.height * 0.9)
            width: size
            height: size
            radius: size / 2
            color: "#fff6d8"
            opacity: 0.25 + ((index * 37) % 50) / 100
        }
    }
    // A full moon with a soft halo and two faint craters.
    Item {
        x: root.width - 150
        y: 6
        width: 96
        height: 96
        Rectangle {
            anchors.fill: parent
            radius: width / 2
            color: "#fbe9a8"
            opacity: 0.10
        }
        Rectangle {
            anchors.centerIn: parent
            width: 64
            height: 64
            radius: 32
            color: "#f8e6a6"
            opacity: 0.92
            Rectangle { x: 15; y: 17; width: 12; height: 12; radius: 6; color: "#e6d08a" }
            Rectangle { x: 36; y: 36; width: 9; height: 9; radius: 5; color: "#e6d08a" }
        }
    }

    // Nothing behind the shop reacts while it is up.
    MouseArea { anchors.fill: parent; hoverEnabled: true; acceptedButtons: Qt.AllButtons }

    Flickable {
        id: list
        anchors.fill: parent
        contentWidth: width
        contentHeight: column.y + column.implicitHeight + Theme.spaceXl
        boundsBehavior: Flickable.StopAtBounds
        interactive: contentHeight > height
        clip: true

        ColumnLayout {
            id: column
            x: Theme.margin
            y: 112
            width: list.width - 2 * Theme.margin
            spacing: Theme.spaceM

            // Header.
            Item {
                Layout.fillWidth: true
                Layout.bottomMargin: Theme.spaceS
                implicitHeight: header.implicitHeight + 2 * Theme.spaceL
                Rectangle {
                    anchors.fill: parent
                    radius: Theme.radiusM
                    color: "#b3161d3a"
                    border.color: "#3a4a78"
                    border.width: 2
                }
                ColumnLayout {
                    id: header
                    anchors.centerIn: parent
                    width: parent.width - 2 * Theme.spaceL
                    spacing: Theme.spaceS
                    Text {
                        Layout.alignment: Qt.AlignHCenter
                        objectName: "shopTitle"
                        text: root.page.title || ""
                        color: root.page.titleColor || "white"
                        font.family: Theme.fontFamily
                        font.pixelSize: Theme.fontTitle
                        font.bold: true
                    }
                    Text {
                        Layout.alignment: Qt.AlignHCenter
                        text: root.page.subtitle || ""
                        color: root.page.subtitleColor || "white"
                        font.family: Theme.fontFamily
                        font.pixelSize: Theme.fontBody
                    }
                    Rectangle {
                        Layout.alignment: Qt.AlignHCenter
                        Layout.topMargin: Theme.spaceXs
                        implicitWidth: status.implicitWidth + 2 * Theme.spaceM
                        implicitHeight: status.implicitHeight + Theme.spaceS
                        radius: height / 2
                        color: "#33ffffff"
                        Text {
                            id: status
                            anchors.centerIn: parent
                            objectName: "shopStatus"
                            text: root.page.status || ""
                            color: root.page.titleColor || "white"
                            font.family: Theme.fontFamily
                            font.pixelSize: Theme.fontSmall
                            font.bold: true
                        }
                    }
                }
            }

            Repeater {
                id: cardRepeater
                model: root.page.cards || []
                delegate: OptionCard {
                    required property var modelData
                    required property int index
                    objectName: "shopCard" + index
                    // No key picks a card under the purchase result, and a badge would peek out
                    // at the result card's left edge.
                    number: shopLogic.modalShown ? 0 : index + 1
                    Layout.fillWidth: true
                    Layout.preferredHeight: implicitHeight
                    card: modelData
                    onPressed: if (pageGuard.pass()) shopLogic.pressCard(index)
                }
            }

            AppButton {
                id: skipButton
                objectName: "shopSkipButton"
                Layout.fillWidth: true
                Layout.topMargin: Theme.spaceS
                text: root.page.skipText || ""
                tone: "#3d4a7a"
                font.pixelSize: Theme.fontBody
                onClicked: if (pageGuard.pass()) shopLogic.skip()
            }

            Text {
                Layout.fillWidth: true
                Layout.topMargin: Theme.spaceXs
                horizontalAlignment: Text.AlignHCenter
                text: root.page.footer || ""
                color: root.page.footerColor || "white"
                font.family: Theme.fontFamily
                font.pixelSize: Theme.fontTiny
            }
        }
    }

    // The purchase result: a 65 % black dim that takes every press, the modal on it.
    FocusLayer {
        id: modalLayer
        objectName: "shopModalLayer"
        anchors.fill: parent
        visible: shopLogic.modalShown
        defaultFocus: modal.confirmButton
        onVisibleChanged: {
            if (!visible)
                return
            pop.restart()
            ScreenReader.announce((modal.content.title || "") + "\n" + (modal.content.summary || ""))
        }

        Rectangle {
            anchors.fill: parent
            color: "black"
            opacity: shopLogic.dimOpacity
        }
        MouseArea { anchors.fill: parent; hoverEnabled: true; acceptedButtons: Qt.AllButtons }

        ResultModalCard {
            id: modal
            objectName: "shopModal"
            anchors.centerIn: parent
            width: Math.max(implicitWidth, parent.width - 2 * Theme.margin - Theme.spaceL)
            height: implicitHeight
            content: shopLogic.modal
            onDismissed: shopLogic.dismissModal()
        }
        NumberAnimation {
            id: pop
            target: modal
            property: "scale"
            from: 0.9
            to: 1.0
            duration: Theme.motion(Theme.durationNormal)
            easing.type: Easing.OutBack
        }
    }
}
