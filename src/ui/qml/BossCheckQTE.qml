import QtQuick
import QtQuick.Layouts
import QtQuick.Window
import Deskfish

// The boss-check overlay: the alert, then one mini-game on a card above the game screen.
// Give `logic` to the game screen's model as its boss-check point. A modal layer for the
// keyboard: its controls while a game runs, the layer itself before and after.
FocusLayer {
    id: root
    objectName: "bossCheckQTE"

    property ScreenRouter router
    readonly property alias logic: model
    readonly property var screen: model.screen
    readonly property string mode: model.mode

    visible: model.shown || alert.running
    z: 100

    BossCheckQTEModel {
        id: model
        router: root.router
        onAlertRequested: alert.play()
        onMashFlash: root.playEffect("flash")
        onRhythmHit: root.playEffect("hit")
    }

    FrameAnimation {
        running: model.shown
        onTriggered: model.update(frameTime)
    }

    // A screen reader hears the game's start, with how to play it, and its end.
    readonly property bool running: model.active
    onRunningChanged: if (running) ScreenReader.announce("老板突袭！" + (root.screen.title || "") + "\n" + (root.screen.howToPlay || ""))
    readonly property string outcome: root.screen.outcome || "none"
    onOutcomeChanged: if (outcome !== "none") ScreenReader.announce((root.screen.feedbackTitle || "") + "\n" + (root.screen.resultLine || ""))

    // The game screen hands its accept and cancel inputs to the overlay on top. Space is an
    // accept: it mashes or taps; there is no way out of a check, so cancel does nothing.
    function accept() {
        if (model.active)
            model.press()
    }
    function cancel() { }

    // The running game's item. Read from the model: this may run before our own bindings
    // have caught up with a new game.
    function gameItem(): var {
        for (let i = 0; i < games.count; ++i) {
            const loader = games.itemAt(i)
            if (loader && loader.game === model.mode)
                return loader.item
        }
        return null
    }

    // A look that only animates, when the running game's file has it.
    function playEffect(name: string) {
        const item = root.gameItem()
        if (item && typeof item[name] === "function")
            item[name]()
    }

    // A game's file names its input signals and the parts of the screen it shows; each signal
    // is one of the overlay's inputs, and each part is handed over as it changes.
    readonly property var inputs: ({
        "press": () => model.press(), "mash": () => model.press(), "tapped": () => model.press(),
        "keyToggle": () => model.press(),
        "pick": (i) => model.pick(i), "picked": (i) => model.pick(i), "answered": (i) => model.pick(i),
        "pointerPress": (x, y) => model.pointerPress(x, y), "grab": (x, y) => model.pointerPress(x, y),
        "pointerMove": (x, y) => model.pointerMove(x, y), "moveTo": (x, y) => model.pointerMove(x, y),
        "pointerRelease": () => model.pointerRelease(), "drop": () => model.pointerRelease()
    })
    readonly property var parts: ["screen", "tap", "choices", "answers", "answersEnabled", "pressedIndex", "marks",
                                  "desk", "rhythm", "active", "outcome"]
    function feed(item: var) {
        const s = model.screen
        for (const part of root.parts) {
            if (item[part] === undefined)
                continue
            const value = part === "screen" ? s : part === "active" ? model.active : s[part]
            if (value !== undefined)
                item[part] = value
        }
    }
    function wire(item: var) {
        for (const name in root.inputs)
            if (item[name] !== undefined && typeof item[name].connect === "function")
                item[name].connect(root.inputs[name])
        root.feed(item)
    }
    Connections {
        target: model
        function onScreenChanged() {
            const item = root.gameItem()
            if (item)
                root.feed(item)
        }
    }

    // The arrow keys held down, as one direction for a game played with them.
    property var heldArrows: ({})
    function sendArrows() {
        const held = root.heldArrows
        const dx = (held[Qt.Key_Right] ? 1 : 0) - (held[Qt.Key_Left] ? 1 : 0)
        const dy = (held[Qt.Key_Down] ? 1 : 0) - (held[Qt.Key_Up] ? 1 : 0)
        model.keys(dx, dy)
    }
    function isArrow(key: int): bool {
        return key === Qt.Key_Left || key === Qt.Key_Right || key === Qt.Key_Up || key === Qt.Key_Down
    }
    onModeChanged: heldArrows = {}

    Keys.onPressed: (event) => {
        // Nothing gets past the boss: no back, no continue, no option keys.
        event.accepted = true
        if (event.isAutoRepeat || !model.active)
            return
        const n = event.key - Qt.Key_1
        const accept = event.key === Qt.Key_Space || event.key === Qt.Key_Return || event.key === Qt.Key_Enter
        if (root.isArrow(event.key)) {
            if (root.screen.arrowKeys === true) {
                root.heldArrows[event.key] = true
                root.sendArrows()
            } else {
                KeyboardFocus.navigate(event.key)
            }
        } else if (accept) {
            model.press()
        } else if (n >= 0 && n < 9) {
            // A game with fewer numbered controls ignores the rest.
            model.pick(n)
        }
    }
    Keys.onReleased: (event) => {
        event.accepted = true
        if (event.isAutoRepeat || !root.isArrow(event.key) || !root.heldArrows[event.key])
            return
        delete root.heldArrows[event.key]
        root.sendArrows()
    }

    // The scrim catches every press; in the rhythm game a press anywhere is a tap.
    Rectangle {
        anchors.fill: parent
        visible: model.shown
        color: "#B8140A10"
        MouseArea {
            objectName: "qteScrim"
            anchors.fill: parent
            acceptedButtons: Qt.AllButtons
            hoverEnabled: true
            // In a game played by pressing anywhere, once per finger or button press.
            TapHandler {
                acceptedButtons: Qt.LeftButton
                gesturePolicy: TapHandler.WithinBounds
                onPressedChanged: if (pressed && root.screen.pressAnywhere === true) model.press()
            }
            onWheel: (wheel) => { wheel.accepted = true }
        }
    }

    Item {
        id: cardBox
        visible: model.shown
        width: 640
        height: card.implicitHeight + 2 * Theme.spaceL
        anchors.centerIn: parent

        readonly property color edge: root.screen.alertColor || Theme.danger

        Rectangle {
            y: Theme.shadowOffset + 4
            width: parent.width
            height: parent.height
            radius: Theme.radiusL
            color: "#66000000"
        }
        Rectangle {
            objectName: "qteCard"
            anchors.fill: parent
            radius: Theme.radiusL
            color: "#2A2230"
            border.color: cardBox.edge
            border.width: 5
        }

        ColumnLayout {
            id: card
            x: Theme.spaceL
            y: Theme.spaceL
            width: parent.width - 2 * Theme.spaceL
            spacing: Theme.spaceM

            // Header: title and the countdown pill.
            RowLayout {
                Layout.fillWidth: true
                spacing: Theme.spaceM
                Text {
                    text: "🚨"
                    font.family: Theme.emojiFamily
                    font.pixelSize: 40
                }
                Text {
                    objectName: "qteTitle"
                    Layout.fillWidth: true
                    text: root.screen.title || ""
                    color: "#FFFFFF"
                    font.family: Theme.fontFamily
                    font.pixelSize: 36
                    font.bold: true
                    wrapMode: Text.WordWrap
                }
                Rectangle {
                    objectName: "qteCountdownPill"
                    implicitWidth: 136
                    implicitHeight: 64
                    radius: 32
                    color: Qt.rgba(cardBox.edge.r, cardBox.edge.g, cardBox.edge.b, 0.2)
                    border.color: cardBox.edge
                    border.width: 3
                    Text {
                        objectName: "qteCountdown"
                        anchors.centerIn: parent
                        text: root.screen.countdownText || ""
                        color: root.screen.outcome === "none" ? (root.screen.countdownColor || Theme.danger) : "#FFFFFF"
                        opacity: root.screen.countdownOpacity === undefined ? 1 : root.screen.countdownOpacity
                        font.family: Theme.fontFamily
                        font.pixelSize: 34
                        font.bold: true
                    }
                }
            }

            // Time bar.
            Rectangle {
                Layout.fillWidth: true
                implicitHeight: 14
                radius: 7
                color: "#40FFFFFF"
                Rectangle {
                    objectName: "qteTimeBar"
                    height: parent.height
                    radius: 7
                    width: root.screen.timeLimit > 0 ? parent.width * Math.max(0, Math.min(1, root.screen.timeLeft / root.screen.timeLimit)) : 0
                    color: cardBox.edge
                }
            }

            // Condition tag.
            Rectangle {
                objectName: "qteTag"
                visible: root.screen.tagVisible === true
                Layout.alignment: Qt.AlignLeft
                implicitWidth: tagText.implicitWidth + 2 * Theme.spaceM
                implicitHeight: tagText.implicitHeight + Theme.spaceS
                radius: height / 2
                color: Theme.sunnySoft
                Text {
                    id: tagText
                    anchors.centerIn: parent
                    text: root.screen.tagText || ""
                    color: "#8A5A00"
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.fontSmall
                    font.bold: true
                }
            }

            // The games, one file each (its name from the game's id); the running one shows.
            // Each sits in a box of no width of its own, so a game sized by its width (the
            // choice grid) does not feed that width back into the column.
            Repeater {
                id: games
                model: model.games
                delegate: Item {
                    id: box
                    required property var modelData
                    readonly property string game: modelData.id
                    readonly property alias item: loader.item
                    visible: root.mode === game
                    Layout.fillWidth: true
                    implicitHeight: loader.item ? loader.item.implicitHeight : 0
                    // Below the tag like a control; a game drawn instead of the controls sits closer.
                    Layout.topMargin: root.screen.interactionVisible === true ? Theme.spaceS : 0
                    Loader {
                        id: loader
                        objectName: "qteGame_" + box.game
                        width: parent.width
                        height: parent.height
                        source: box.modelData.file
                        onLoaded: root.wire(item)
                    }
                }
            }

            // Feedback area. Its two lines keep their room from the start of the game, shown
            // or not, so the card does not move when the verdict comes in.
            Text {
                objectName: "qteFeedbackTitle"
                opacity: root.screen.feedbackTitleVisible === true ? 1 : 0
                Layout.fillWidth: true
                Layout.topMargin: Theme.spaceS
                horizontalAlignment: Text.AlignHCenter
                text: root.screen.feedbackTitle || ""
                color: root.screen.outcome === "none" ? "#FFFFFF" : (root.screen.resultColor || "#FFFFFF")
                font.family: Theme.fontFamily
                font.pixelSize: Theme.fontHeading
                font.bold: true
            }
            Rectangle {
                visible: ((root.screen.tap || {}).target || 0) > 0
                Layout.fillWidth: true
                implicitHeight: 20
                radius: 10
                color: "#40FFFFFF"
                Rectangle {
                    objectName: "qteTapProgress"
                    height: parent.height
                    radius: 10
                    readonly property var tap: root.screen.tap || ({})
                    width: tap.target > 0 ? parent.width * Math.min(tap.count, tap.target) / tap.target : 0
                    color: tap.progressColor || Theme.danger
                    Behavior on width { NumberAnimation { duration: 80 } }
                }
            }
            Text {
                objectName: "qteResultLine"
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
                text: root.screen.resultLine || ""
                color: root.screen.resultColor || "#E6E6EC"
                font.family: Theme.fontFamily
                font.pixelSize: Theme.fontBody
            }
        }
    }

    BossAlert {
        id: alert
        anchors.fill: parent
        onFinished: model.alertDone()
    }
}
