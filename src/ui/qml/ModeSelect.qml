import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Deskfish

// Picks the mode of a new run: easy and normal as highlightable cards, hard locked, back.
FocusLayer {
    id: root

    required property ScreenRouter router
    // The keyboard starts on the highlighted card, so arrows and Enter work from the first
    // press.
    defaultFocus: modes.normalLook.selected ? normalCard : easyCard

    // Set by the first real pointer move after the screen opened.
    property bool pointerMoved: false
    Connections {
        target: KeyboardFocus
        function onPointerMoved() { root.pointerMoved = true }
    }

    function cancel() { modes.cancel() }
    function accept() { }
    // The cards wait the guard time after the screen shows, as the menu's buttons do.
    readonly property bool accepting: guard.open
    AcceptGuard {
        id: guard
        watching: root.visible
    }

    ModeSelectModel {
        id: modes
        router: root.router
        onNoticeShown: (text) => {
            notice.text = text
            noticeShow.restart()
            ScreenReader.announce(text)
        }
    }

    // One mode as a card. `look` comes from the model for the highlightable two; without it
    // (the hard card) the card keeps its layout look.
    component ModeCard: AbstractButton {
        id: card
        property string mode
        property string emoji
        property string caption
        property string days
        property string blurb
        // The hard card is never highlighted: it keeps this look.
        property var look: ({selected: false, mark: false, fill: "transparent", border: "transparent",
                             text: Theme.inkFaint, borderLeft: 0, borderOther: 0, radius: 0,
                             marginLeft: 0, marginRight: 0, shadowSize: 0, shadowOffsetY: 0})
        property bool locked: false
        readonly property bool selected: look.selected
        // Easy and normal show the focus by their highlight instead of a frame.
        readonly property bool focusFrame: activeFocus && KeyboardFocus.ringVisible && (locked || modes.focusFrames)

        Layout.fillWidth: true
        implicitHeight: 196
        hoverEnabled: true
        focusPolicy: Qt.StrongFocus
        // The highlight is where Enter goes: a card the pointer moves onto takes the focus
        // too, so the highlight and the keyboard's focus never sit on two cards. A pointer
        // that rests where the screen opened only hovers: it takes nothing from the keyboard.
        readonly property bool pointed: hovered && root.pointerMoved && !locked
        readonly property bool hoverLook: hovered && KeyboardFocus.pointerActive && !locked
        onPointedChanged: {
            if (!pointed) return
            modes.highlight(card.mode)
            KeyboardFocus.focusControl(card)
        }
        onActiveFocusChanged: if (activeFocus) modes.highlight(card.mode)
        // Space is the button's own; Enter presses it too.
        Keys.onReturnPressed: (event) => { if (!event.isAutoRepeat) card.clicked() }
        Keys.onEnterPressed: (event) => { if (!event.isAutoRepeat) card.clicked() }

        Accessible.name: card.caption + "，" + card.days
        Accessible.description: card.locked ? card.blurb + "（未开放）" : card.blurb

        readonly property color captionColor: locked ? Theme.inkFaint : look.text
        // The layout look keeps the selected look's insets, so the text does not jump when
        // the highlight moves from card to card.
        readonly property int restMarginLeft: 16
        readonly property int restMarginRight: 12

        background: Item {
            // Soft shadow of the selected look (size and drop from the model).
            Rectangle {
                visible: card.selected
                x: -card.look.shadowSize
                y: card.look.shadowOffsetY - card.look.shadowSize
                width: parent.width + 2 * card.look.shadowSize
                height: parent.height + 2 * card.look.shadowSize
                radius: card.look.radius + card.look.shadowSize
                color: "#1F2D2A32"
            }
            // Selected: the border colour shows through as a wide left bar and thin edges.
            Rectangle {
                visible: card.selected
                anchors.fill: parent
                radius: card.look.radius
                color: card.look.border
                Rectangle {
                    anchors.fill: parent
                    anchors.leftMargin: card.look.borderLeft
                    anchors.rightMargin: card.look.borderOther
                    anchors.topMargin: card.look.borderOther
                    anchors.bottomMargin: card.look.borderOther
                    radius: Math.max(0, card.look.radius - card.look.borderOther)
                    color: card.look.fill
                }
            }
            // Layout look.
            Rectangle {
                visible: !card.selected
                anchors.fill: parent
                radius: Theme.radiusM
                color: card.locked ? Theme.paperDeep : (card.down ? Theme.paperDeep : Theme.card)
                border.color: card.focusFrame ? Theme.ink : (card.hoverLook ? Theme.inkFaint : Theme.line)
                border.width: card.focusFrame ? 3 : Theme.borderWidth
            }
        }

        contentItem: RowLayout {
            spacing: Theme.spaceM
            Text {
                Layout.alignment: Qt.AlignVCenter
                Layout.leftMargin: card.selected ? card.look.marginLeft : card.restMarginLeft
                text: card.emoji
                font.family: Theme.emojiFamily
                font.pixelSize: 60
                opacity: card.locked ? 0.5 : 1
            }
            ColumnLayout {
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignVCenter
                spacing: Theme.spaceXs
                RowLayout {
                    Layout.fillWidth: true
                    spacing: Theme.spaceS
                    Text {
                        text: card.caption
                        font.family: Theme.fontFamily
                        font.pixelSize: Theme.fontLarge
                        font.bold: true
                        color: card.captionColor
                    }
                    Rectangle {
                        implicitWidth: daysLabel.implicitWidth + 2 * Theme.spaceS
                        implicitHeight: daysLabel.implicitHeight + Theme.spaceXs
                        radius: height / 2
                        color: card.locked ? Theme.line : (card.mode === "normal" ? Theme.sunnySoft : Theme.accentSoft)
                        Text {
                            id: daysLabel
                            anchors.centerIn: parent
                            text: card.days
                            font.family: Theme.fontFamily
                            font.pixelSize: Theme.fontSmall
                            color: card.locked ? Theme.inkSoft : card.captionColor
                        }
                    }
                    Item { Layout.fillWidth: true }
                }
                Text {
                    Layout.fillWidth: true
                    text: card.blurb
                    wrapMode: Text.WordWrap
                    lineHeight: 1.2
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.fontSmall
                    color: card.locked ? Theme.inkFaint : Theme.inkSoft
                }
            }
            // The "selected" mark.
            Rectangle {
                objectName: card.objectName + "Mark"
                Layout.alignment: Qt.AlignVCenter
                Layout.rightMargin: card.selected ? card.look.marginRight : card.restMarginRight
                implicitWidth: 48
                implicitHeight: 48
                radius: 24
                visible: card.look.mark
                color: card.look.border
                Text {
                    anchors.centerIn: parent
                    text: "✓"
                    font.family: Theme.fontFamily
                    font.pixelSize: 28
                    font.bold: true
                    color: Theme.textOnAccent
                }
            }
            Text {
                visible: card.locked
                Layout.alignment: Qt.AlignVCenter
                Layout.rightMargin: Theme.spaceM
                text: "🔒"
                font.family: Theme.emojiFamily
                font.pixelSize: 36
            }
        }
    }

    Rectangle {
        anchors.fill: parent
        gradient: Gradient {
            GradientStop { position: 0.0; color: Theme.accentSoft }
            GradientStop { position: 0.35; color: Theme.paper }
            GradientStop { position: 1.0; color: Theme.paper }
        }
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: Theme.margin
        anchors.topMargin: 110
        anchors.bottomMargin: 90
        spacing: Theme.spaceL

        Text {
            Layout.alignment: Qt.AlignHCenter
            text: "选择摸鱼难度"
            font.family: Theme.fontFamily
            font.pixelSize: Theme.fontTitle
            font.bold: true
            color: Theme.ink
        }
        Text {
            Layout.alignment: Qt.AlignHCenter
            Layout.bottomMargin: Theme.spaceM
            text: "先从哪份工作开始混？"
            font.family: Theme.fontFamily
            font.pixelSize: Theme.fontBody
            color: Theme.inkSoft
        }

        ModeCard {
            id: easyCard
            objectName: "easyButton"
            mode: "easy"
            emoji: "🌱"
            caption: "初级摸鱼侠"
            days: "5 天"
            blurb: "入职第一周，老板还在观察你。\n适合熟悉摸鱼的基本功。"
            look: modes.easyLook
            onClicked: { if (guard.pass()) modes.pickEasy() }
        }
        ModeCard {
            id: normalCard
            objectName: "normalButton"
            mode: "normal"
            emoji: "🔥"
            caption: "中级摸鱼佬"
            days: "15 天"
            blurb: "半个月的持久战：有周末，有夜市小店，\n老板的眼神也越来越毒。"
            look: modes.normalLook
            onClicked: { if (guard.pass()) modes.pickNormal() }
        }
        ModeCard {
            id: hardCard
            objectName: "hardButton"
            mode: "hard"
            emoji: "👑"
            caption: "摸鱼大王"
            days: "30 天"
            blurb: "整整一个月的终极考验。\n工地还在施工，敬请期待。"
            locked: true
            onClicked: { if (guard.pass()) modes.pickHard() }
        }

        Item { Layout.fillHeight: true }

        AppButton {
            id: backButton
            objectName: "backButton"
            Layout.alignment: Qt.AlignHCenter
            Layout.preferredWidth: 360
            text: "回主菜单"
            emoji: "↩️"
            quiet: true
            onClicked: modes.back()
        }
    }

    // A short notice over the bottom of the screen (the locked hard mode), gone by itself.
    Rectangle {
        id: noticeBox
        objectName: "modeNotice"
        property alias text: noticeText.text
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 220
        width: Math.min(parent.width - 2 * Theme.margin, noticeText.implicitWidth + 2 * Theme.spaceL)
        height: noticeText.implicitHeight + 2 * Theme.spaceM
        radius: height / 2
        color: Theme.ink
        opacity: 0
        visible: opacity > 0
        Text {
            id: noticeText
            objectName: "modeNoticeText"
            anchors.centerIn: parent
            width: parent.width - 2 * Theme.spaceL
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            font.family: Theme.fontFamily
            font.pixelSize: Theme.fontBody
            color: Theme.textOnAccent
        }
    }
    property alias notice: noticeBox
    SequentialAnimation {
        id: noticeShow
        NumberAnimation { target: noticeBox; property: "opacity"; to: 1; duration: Theme.motion(Theme.durationFast) }
        PauseAnimation { duration: 2600 }
        NumberAnimation { target: noticeBox; property: "opacity"; to: 0; duration: Theme.motion(Theme.durationNormal) }
    }
}
