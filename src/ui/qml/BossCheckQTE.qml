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
        onMashFlash: tapGame.flash()
        onRhythmHit: rhythmGame.hit()
    }

    FrameAnimation {
        running: model.shown
        onTriggered: model.update(frameTime)
    }

    // A screen reader hears the game's start, with how to play it, and its end.
    readonly property var howToPlay: ({
        "tap": "连按空格或回车", "choice": "按 1 到 4 选出工作界面", "excuse": "按 1 到 3 选一个回答",
        "drag_hide": (root.screen.desk || {}).hint || "", "rhythm": "亮起时按空格"
    })
    readonly property bool running: model.active
    onRunningChanged: if (running) ScreenReader.announce("老板突袭！" + (root.screen.title || "") + "\n" + (root.howToPlay[root.mode] || ""))
    readonly property string outcome: root.screen.outcome || "none"
    onOutcomeChanged: if (outcome !== "none") ScreenReader.announce((root.screen.feedbackTitle || "") + "\n" + (root.screen.resultLine || ""))

    // The game screen hands its accept and cancel inputs to the overlay on top. Space is an
    // accept: it mashes or taps; there is no way out of a check, so cancel does nothing.
    function accept() {
        if (!model.active)
            return
        if (root.mode === "tap")
            model.pressMash()
        else if (root.mode === "rhythm")
            model.rhythmPress()
    }
    function cancel() { }

    // The arrow keys held down on the drag-hide desk, as one direction for the logic.
    property var heldArrows: ({})
    function sendArrows() {
        const held = root.heldArrows
        const dx = (held[Qt.Key_Right] ? 1 : 0) - (held[Qt.Key_Left] ? 1 : 0)
        const dy = (held[Qt.Key_Down] ? 1 : 0) - (held[Qt.Key_Up] ? 1 : 0)
        model.dragKeys(dx, dy)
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
        if (root.mode === "drag_hide") {
            if (root.isArrow(event.key)) {
                root.heldArrows[event.key] = true
                root.sendArrows()
            } else if (accept) {
                model.dragKeyToggle()
            }
        } else if (accept) {
            if (root.mode === "tap")
                model.pressMash()
            else if (root.mode === "rhythm")
                model.rhythmPress()
        } else if (root.isArrow(event.key)) {
            KeyboardFocus.navigate(event.key)
        } else if (root.mode === "choice" && n >= 0 && n < 4) {
            model.pressChoice(n)
        } else if (root.mode === "excuse" && n >= 0 && n < 3) {
            model.pressAnswer(n)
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
            // In the rhythm game a press anywhere taps, once per finger or button press.
            TapHandler {
                acceptedButtons: Qt.LeftButton
                gesturePolicy: TapHandler.WithinBounds
                onPressedChanged: if (pressed && root.mode === "rhythm") model.rhythmPress()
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

            // Interaction area: the control of the current game.
            Item {
                objectName: "qteInteraction"
                visible: root.screen.interactionVisible === true
                Layout.fillWidth: true
                Layout.topMargin: Theme.spaceS
                implicitHeight: root.mode === "tap" ? tapGame.implicitHeight
                              : root.mode === "choice" ? choiceGame.implicitHeight
                              : root.mode === "excuse" ? excuseGame.implicitHeight
                              : root.mode === "rhythm" ? rhythmGame.implicitHeight : 0

                QteTapGame {
                    id: tapGame
                    width: parent.width
                    height: implicitHeight
                    visible: root.mode === "tap"
                    tap: root.screen.tap || ({})
                    onMash: model.pressMash()
                }
                QteChoiceGame {
                    id: choiceGame
                    width: parent.width
                    visible: root.mode === "choice"
                    choices: root.screen.choices || []
                    onPicked: (index) => model.pressChoice(index)
                }
                QteExcuseGame {
                    id: excuseGame
                    width: parent.width
                    visible: root.mode === "excuse"
                    answers: root.screen.answers || []
                    answersEnabled: root.screen.answersEnabled === true
                    pressedIndex: root.screen.answerPressed === undefined ? -1 : root.screen.answerPressed
                    marks: root.screen.answerMarks || []
                    outcome: root.screen.outcome || "none"
                    onAnswered: (index) => model.pressAnswer(index)
                }
                QteRhythmGame {
                    id: rhythmGame
                    width: parent.width
                    visible: root.mode === "rhythm"
                    rhythm: root.screen.rhythm || ({})
                    active: model.active
                    onTapped: model.rhythmPress()
                }
            }

            // The drag-hide desk.
            QteDragHideGame {
                id: dragGame
                Layout.fillWidth: true
                Layout.preferredHeight: implicitHeight
                visible: root.screen.desk !== undefined && root.screen.desk.visible === true
                desk: root.screen.desk || ({})
                active: model.active
                outcome: root.screen.outcome || "none"
                onGrab: (x, y) => model.dragPress(x, y)
                onMoveTo: (x, y) => model.dragMove(x, y)
                onDrop: model.dragRelease()
                onKeyToggle: model.dragKeyToggle()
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
                visible: root.mode === "tap"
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
