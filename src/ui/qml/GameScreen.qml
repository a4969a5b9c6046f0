import QtQuick
import QtQuick.Layouts
import Deskfish

// The play screen: the HUD, the option cards (or the day-end panel between two days) and
// the turn result above them. Everything shown comes from GameScreenModel.
FocusLayer {
    id: root

    property ScreenRouter router
    readonly property alias model: logic

    // The keyboard starts on the first card, or on the way into the next day. The number keys
    // are read here whatever has the focus below; Enter and Escape travel on to the stage,
    // which calls accept() and cancel() when no control took them.
    defaultFocus: logic.dayEndVisible ? dayEnd.button : (optionRepeater.count > 0 ? optionRepeater.itemAt(0) : null)

    GameScreenModel {
        id: logic
        router: root.router
        onStatPulsed: (stat, rise) => hud.pulse(stat, rise)
    }

    // The overlays of the screen that the game has, loaded with the router; each one's
    // `logic` is the hand-off point it serves. Listed in stacking order.
    readonly property var overlays: [bossOverlay, popupOverlay, weekendOverlay, shopOverlay]

    // The visible overlay on top, or null. It takes the accept and cancel inputs; one that has
    // no handler for an input swallows it, so nothing behind it reacts.
    function topOverlay(): var {
        for (let i = overlays.length - 1; i >= 0; --i) {
            const item = overlays[i].item
            if (item && item.visible)
                return item
        }
        return null
    }

    // Enter continues the result panel or starts the next day.
    function accept() {
        const overlay = topOverlay()
        if (overlay) {
            if (typeof overlay.accept === "function")
                overlay.accept()
        } else if (logic.leaveVisible)
            leaveDialog.tryLeave()
        else if (logic.resultVisible)
            resultPanel.tryContinue()
        else if (logic.dayEndVisible)
            dayEnd.tryProceed()
    }
    // Escape closes the result panel first; otherwise it is the back button.
    function cancel() {
        const overlay = topOverlay()
        if (overlay) {
            if (typeof overlay.cancel === "function")
                overlay.cancel()
        } else if (logic.leaveVisible)
            logic.leaveCancelled()
        else if (logic.resultVisible)
            resultPanel.tryContinue()
        else
            logic.backPressed()
    }

    Keys.onPressed: (event) => {
        if (event.key >= Qt.Key_1 && event.key <= Qt.Key_5) {
            event.accepted = true
            if (!event.isAutoRepeat && logic.optionsEnabled && !logic.resultVisible && !logic.leaveVisible && !topOverlay())
                logic.pressOption(event.key - Qt.Key_1)
        }
    }

    Rectangle {
        anchors.fill: parent
        color: Theme.paper
    }

    // A faint desk-tile pattern behind the cards.
    Grid {
        anchors.fill: parent
        anchors.topMargin: hud.height
        columns: 6
        opacity: 0.35
        Repeater {
            model: 6 * 9
            delegate: Item {
                width: root.width / 6
                height: width
                Rectangle {
                    anchors.centerIn: parent
                    width: 6
                    height: 6
                    radius: 3
                    color: Theme.line
                }
            }
        }
    }

    GameHud {
        id: hud
        objectName: "gameHud"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        hud: logic.hud
        pulseScale: logic.pulseScale
        pulseRiseTint: logic.pulseRiseTint
        pulseMs: logic.pulseMs
        pulseFallTint: logic.pulseFallTint
        onBack: logic.backPressed()
    }

    // A bit of desk under the cards, where the screen has room for it.
    Column {
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: Theme.spaceL
        spacing: Theme.spaceXs
        visible: logic.optionAreaVisible
                 && optionArea.height - optionArea.contentHeight > implicitHeight + 2 * Theme.spaceL
        opacity: 0.75
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: "🪴  ☕  💻  📎"
            font.family: Theme.emojiFamily
            font.pixelSize: 34
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: "摸鱼有度，下班有望。"
            color: Theme.inkFaint
            font.family: Theme.fontFamily
            font.pixelSize: Theme.fontSmall
        }
    }

    // Enter and Space on a card wait a moment after the cards come back (see OptionSlot).
    AcceptGuard {
        id: optionGuard
        watching: optionArea.visible && logic.optionsEnabled && !logic.resultVisible
                  && !logic.dayEndVisible && !logic.leaveVisible
    }

    // Option area; it scrolls only if the cards ever outgrow the screen.
    Flickable {
        id: optionArea
        objectName: "optionArea"
        visible: logic.optionAreaVisible
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: hud.bottom
        anchors.bottom: parent.bottom
        contentWidth: width
        contentHeight: optionColumn.implicitHeight + Theme.spaceL + Theme.spaceM
        interactive: contentHeight > height
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        ColumnLayout {
            id: optionColumn
            x: Theme.margin
            y: Theme.spaceL
            width: optionArea.width - 2 * Theme.margin
            spacing: Theme.spaceS + 2

            RowLayout {
                Layout.fillWidth: true
                Layout.bottomMargin: 2
                Text {
                    Layout.fillWidth: true
                    text: "这一小时，干点啥？"
                    color: Theme.ink
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.fontLarge + 2
                    font.bold: true
                    wrapMode: Text.WordWrap
                }
                Text {
                    // Only as many keys as there are cards this turn.
                    text: "按 1–" + Math.max(1, logic.options.filter(o => o.visible).length) + " 快选"
                    color: Theme.inkFaint
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.fontTiny
                }
            }

            Repeater {
                id: optionRepeater
                model: logic.options
                delegate: OptionSlot {
                    required property var modelData
                    required property int index
                    objectName: "optionSlot" + index
                    number: index + 1
                    Layout.fillWidth: true
                    visible: modelData.visible
                    actionId: modelData.actionId
                    title: modelData.title
                    subtitle: modelData.subtitle
                    icon: modelData.icon
                    active: logic.optionsEnabled && !logic.resultVisible
                    keyGuard: optionGuard
                    onPressed: logic.pressOption(index)
                }
            }
        }
    }

    DayEndPanel {
        id: dayEnd
        objectName: "dayEndPanel"
        visible: logic.dayEndVisible
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: hud.bottom
        anchors.bottom: parent.bottom
        anchors.margins: Theme.margin
        title: logic.dayEnd.title || ""
        subtitle: logic.dayEnd.subtitle || ""
        buttonText: logic.dayEnd.button || ""
        onProceed: logic.dayEndPressed()
    }

    OverlayLoader {
        id: bossOverlay
        overlay: "BossCheckQTE"
        onLoaded: logic.bossCheck = item.logic
    }

    TurnResultPanel {
        id: resultPanel
        objectName: "turnResultPanel"
        anchors.fill: parent
        visible: logic.resultVisible
        result: logic.result
        onContinuePressed: logic.continuePressed()
    }

    OverlayLoader {
        id: popupOverlay
        overlay: "AchievementPopup"
        onLoaded: logic.achievementPopups = item.logic
    }
    OverlayLoader {
        id: weekendOverlay
        overlay: "WeekendScreen"
        onLoaded: logic.weekend = item.logic
    }
    OverlayLoader {
        id: shopOverlay
        overlay: "NightShopScreen"
        onLoaded: logic.nightShop = item.logic
    }

    // Loads one overlay by name when the module has it.
    component OverlayLoader: Loader {
        property string overlay
        anchors.fill: parent
        Component.onCompleted: {
            const url = logic.overlayUrl(overlay)
            if (url.toString().length > 0)
                setSource(url, { "router": root.router })
        }
    }


    // Above everything the screen owns, overlays included.
    LeaveDialog {
        id: leaveDialog
        objectName: "leaveDialog"
        anchors.fill: parent
        z: 100
        visible: logic.leaveVisible
        texts: logic.leave
        onStay: logic.leaveCancelled()
        onLeave: logic.leaveConfirmed()
    }
}
