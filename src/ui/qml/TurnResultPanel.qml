import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Deskfish

// The outcome of one turn, above the game screen. Shows what the logic composed, area by
// area (an empty area is hidden), and raises continuePressed() from its button. A modal layer
// for the keyboard: the focus sits on 继续 while it is up.
FocusLayer {
    id: panel

    // header, subheader, runEnd, outcomeRows, dangerRows, stateRows, deltaRow, bodyText,
    // unlockRows, continueText, spokenText
    property var result: ({})
    readonly property bool danger: (result.dangerRows || []).length > 0
                                   || result.runEnd === "fired" || result.runEnd === "collapsed"

    signal continuePressed()

    // Continue, unless the panel has only just shown (or is being mashed at).
    function tryContinue() {
        if (guard.pass())
            panel.continuePressed()
    }
    // Whether an accept would go through now (tests wait for it, as a player's eye does).
    readonly property bool accepting: guard.open
    AcceptGuard {
        id: guard
        watching: panel.visible
    }
    defaultFocus: continueButton
    // The outcome as a screen reader hears it when the panel comes up, composed with the
    // panel (plain text: the shown rows carry colour markup). The continue button carries it
    // with the narrative.
    readonly property string spokenOutcome: panel.result.spokenText || ""

    // A long result scrolls by the arrows and the page keys; the focus stays on 继续.
    Keys.onPressed: (event) => { event.accepted = KeyboardFocus.scroll(scroller, event.key) }

    visible: false
    onVisibleChanged: {
        if (!visible)
            return
        scroller.contentY = 0
        // The result and the visibility change on one signal, in either order: the outcome is
        // read once both are in, or a new panel would announce the turn before.
        Qt.callLater(panel.announceOutcome)
    }
    function announceOutcome() {
        if (panel.visible)
            ScreenReader.announce(panel.spokenOutcome)
    }

    // The overlay takes every press so nothing behind it reacts.
    Rectangle {
        anchors.fill: parent
        color: Theme.scrim
        MouseArea { anchors.fill: parent; hoverEnabled: true }
    }

    Panel {
        id: card
        objectName: "turnResultCard"
        anchors.centerIn: parent
        width: parent.width - 2 * Theme.margin
        height: Math.min(parent.height - 160, scroller.contentHeight + footer.height + 2 * padding + Theme.spaceM)
        padding: Theme.spaceL

        Flickable {
            id: scroller
            objectName: "resultScroller"
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.bottom: footer.top
            anchors.bottomMargin: Theme.spaceM
            contentWidth: width
            contentHeight: column.implicitHeight
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            // A long result scrolls; the bar stays up so the cut-off line reads as "more below".
            ScrollIndicator.vertical: ScrollIndicator {
                active: scroller.contentHeight > scroller.height + 1
            }

            ColumnLayout {
                id: column
                width: scroller.width - (scroller.contentHeight > scroller.height + 1 ? 10 : 0)
                spacing: Theme.spaceM

                RowLayout {
                    Layout.fillWidth: true
                    spacing: Theme.spaceM
                    Rectangle {
                        implicitWidth: 10
                        Layout.fillHeight: true
                        radius: 5
                        color: panel.danger ? Theme.danger : Theme.accent
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 2
                        Text {
                            objectName: "resultHeader"
                            Layout.fillWidth: true
                            text: panel.result.header || ""
                            wrapMode: Text.WordWrap
                            color: panel.danger ? Theme.danger : Theme.ink
                            font.family: Theme.fontFamily
                            font.pixelSize: Theme.fontHeading
                            font.bold: true
                        }
                        Text {
                            Layout.fillWidth: true
                            text: panel.result.subheader || ""
                            wrapMode: Text.WordWrap
                            color: Theme.inkSoft
                            font.family: Theme.fontFamily
                            font.pixelSize: Theme.fontSmall
                        }
                    }
                }

                // What decides the run, before anything else: the boss check and what it
                // cost, the catch count, the end of the run, the day's pay.
                Rectangle {
                    id: outcomeBlock
                    objectName: "resultOutcome"
                    Layout.fillWidth: true
                    visible: (panel.result.outcomeRows || []).length > 0
                    implicitHeight: outcomeColumn.implicitHeight + Theme.spaceM * 2
                    radius: Theme.radiusS
                    color: Theme.card
                    border.color: Theme.line
                    border.width: Theme.borderWidth
                    Column {
                        id: outcomeColumn
                        x: Theme.spaceM
                        y: Theme.spaceM
                        width: parent.width - 2 * Theme.spaceM
                        spacing: Theme.spaceS
                        Repeater {
                            model: panel.result.outcomeRows || []
                            delegate: Rectangle {
                                id: outcomeRow
                                required property var modelData
                                required property int index
                                readonly property string tone: modelData.tone
                                objectName: "resultOutcomeRow" + index
                                width: outcomeColumn.width
                                implicitHeight: outcomeText.implicitHeight + (tone === "heading" ? 0 : Theme.spaceS * 2)
                                radius: Theme.radiusS
                                color: tone === "good" ? Theme.successSoft : tone === "bad" ? Theme.dangerSoft : "transparent"
                                Rectangle {
                                    visible: outcomeRow.tone === "good" || outcomeRow.tone === "bad"
                                    width: 6
                                    height: parent.height
                                    radius: 3
                                    color: outcomeRow.tone === "good" ? Theme.success : Theme.danger
                                }
                                Text {
                                    id: outcomeText
                                    objectName: "resultOutcomeText" + outcomeRow.index
                                    anchors.verticalCenter: parent.verticalCenter
                                    x: outcomeRow.tone === "heading" ? 0 : Theme.spaceM + 4
                                    width: parent.width - x - (outcomeRow.tone === "heading" ? 0 : Theme.spaceM)
                                    text: outcomeRow.modelData.text
                                    wrapMode: Text.WordWrap
                                    horizontalAlignment: outcomeRow.tone === "heading" ? Text.AlignHCenter : Text.AlignLeft
                                    color: outcomeRow.tone === "good" ? Theme.successDeep
                                         : outcomeRow.tone === "bad" ? Theme.danger
                                         : outcomeRow.tone === "heading" ? Theme.inkSoft : Theme.ink
                                    font.family: Theme.fontFamily
                                    font.pixelSize: outcomeRow.tone === "heading" ? Theme.fontSmall : Theme.fontBody
                                    font.bold: outcomeRow.tone !== "plain"
                                }
                            }
                        }
                    }
                }

                // Danger area.
                Repeater {
                    model: panel.result.dangerRows || []
                    delegate: Rectangle {
                        required property string modelData
                        Layout.fillWidth: true
                        implicitHeight: dangerText.implicitHeight + Theme.spaceM
                        radius: Theme.radiusS
                        color: Theme.dangerSoft
                        Text {
                            id: dangerText
                            anchors.verticalCenter: parent.verticalCenter
                            x: Theme.spaceM
                            width: parent.width - 2 * Theme.spaceM
                            text: modelData
                            wrapMode: Text.WordWrap
                            color: Theme.danger
                            font.family: Theme.fontFamily
                            font.pixelSize: Theme.fontBody
                            font.bold: true
                        }
                    }
                }

                // Condition changes.
                Rectangle {
                    Layout.fillWidth: true
                    visible: (panel.result.stateRows || []).length > 0
                    implicitHeight: stateColumn.implicitHeight + Theme.spaceM * 2
                    radius: Theme.radiusS
                    color: Theme.sunnySoft
                    border.color: Theme.sunny
                    border.width: Theme.borderWidth
                    Column {
                        id: stateColumn
                        x: Theme.spaceM
                        y: Theme.spaceM
                        width: parent.width - 2 * Theme.spaceM
                        spacing: Theme.spaceXs
                        Repeater {
                            model: panel.result.stateRows || []
                            delegate: Text {
                                required property string modelData
                                width: stateColumn.width
                                text: modelData
                                wrapMode: Text.WordWrap
                                color: Theme.ink
                                font.family: Theme.fontFamily
                                font.pixelSize: Theme.fontSmall
                            }
                        }
                    }
                }

                // Delta row.
                Rectangle {
                    Layout.fillWidth: true
                    visible: (panel.result.deltaRow || "").length > 0
                    implicitHeight: deltaText.implicitHeight + Theme.spaceM
                    radius: Theme.radiusS
                    color: Theme.paperDeep
                    Text {
                        id: deltaText
                        objectName: "deltaRow"
                        anchors.centerIn: parent
                        width: parent.width - 2 * Theme.spaceM
                        text: panel.result.deltaRow || ""
                        textFormat: Text.StyledText
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.WordWrap
                        color: Theme.ink
                        font.family: Theme.fontFamily
                        font.pixelSize: Theme.fontSmall
                        font.bold: true
                    }
                }

                // Body.
                Text {
                    objectName: "resultBody"
                    Layout.fillWidth: true
                    Layout.topMargin: Theme.spaceXs
                    visible: text.length > 0
                    text: panel.result.bodyText || ""
                    wrapMode: Text.WordWrap
                    lineHeight: 1.15
                    color: Theme.ink
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.fontBody
                }

                // Unlock box.
                Rectangle {
                    Layout.fillWidth: true
                    visible: (panel.result.unlockRows || []).length > 0
                    implicitHeight: unlockColumn.implicitHeight + Theme.spaceM * 2
                    radius: Theme.radiusS
                    color: Theme.accentSoft
                    border.color: Theme.accent
                    border.width: Theme.borderWidth
                    Column {
                        id: unlockColumn
                        x: Theme.spaceM
                        y: Theme.spaceM
                        width: parent.width - 2 * Theme.spaceM
                        spacing: Theme.spaceXs
                        Repeater {
                            model: panel.result.unlockRows || []
                            delegate: Text {
                                required property string modelData
                                width: unlockColumn.width
                                text: "🔓 " + modelData
                                wrapMode: Text.WordWrap
                                color: Theme.accentDeep
                                font.family: Theme.fontFamily
                                font.pixelSize: Theme.fontBody
                                font.bold: true
                            }
                        }
                    }
                }
            }
        }

        // Over the foot of a result that goes on below: the cut line fades out instead of
        // reading as clipped text.
        Rectangle {
            objectName: "resultMoreBelow"
            anchors.left: scroller.left
            anchors.right: scroller.right
            anchors.rightMargin: 10
            anchors.bottom: scroller.bottom
            height: 48
            visible: scroller.contentHeight - scroller.contentY - scroller.height > 1
            gradient: Gradient {
                GradientStop { position: 0.0; color: Qt.rgba(card.color.r, card.color.g, card.color.b, 0) }
                GradientStop { position: 1.0; color: card.color }
            }
        }

        Item {
            id: footer
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            height: Theme.buttonHeight
            AppButton {
                id: continueButton
                objectName: "continueButton"
                description: [panel.spokenOutcome, panel.result.bodyText || ""].join("\n")
                anchors.horizontalCenter: parent.horizontalCenter
                width: 400
                text: panel.result.continueText || "继续"
                onClicked: panel.tryContinue()
            }
        }
    }
}
