import QtQuick
import Deskfish

// The title screen: the game's name over the office picture, five buttons, and two modal
// layers (confirm, settings) above them. It uses neither QtQuick.Controls nor Layouts, so those
// load only when a later screen needs them, and each layer is built the first time it opens.
FocusLayer {
    id: root
    // The keyboard starts on 新的一天, also after a failed Continue has disabled its button.
    // Back from the gallery it starts on 摸鱼图鉴 again, where the player left, until the focus
    // moves on from there.
    property bool backFromGallery: router.previous === "Gallery"
    defaultFocus: backFromGallery ? galleryButton : newGameButton

    required property ScreenRouter router

    // A key or click meant for the screen before (the second Enter of a double Enter that left
    // a run) does not press a button here: the buttons wait the guard time after the menu shows.
    readonly property bool accepting: guard.open
    AcceptGuard {
        id: guard
        watching: root.visible
    }
    readonly property url backgroundUrl: router.picture_url("assets/ui/background/main.png")
    // Already registered at start; a FontLoader would add it again and lay out every text twice.
    readonly property string titleFamily: router.font_family("assets/fonts/SmileySans-Oblique.ttf")
    // Counted as there unless it is missing or fails, also before it starts decoding and while
    // it decodes, so the stand-ins are neither made nor shown for the moment before it.
    readonly property bool hasPicture: backgroundUrl.toString().length > 0 && background.status !== Image.Error
    // How many stand-ins were made; the menu test checks none are made over the picture.
    property int standInsMade: 0
    // The stage leaves its own work after the first frame until the intro has played.
    readonly property bool introPlaying: intro.running

    // The stage hands Escape / back here, and Enter / Space when no button took them.
    function cancel() { menu.cancel() }
    function accept() {
        if (menu.confirmVisible)
            menu.confirm()
        else if (menu.settingsVisible)
            menu.closeSettings()
    }

    MainMenuModel {
        id: menu
        router: root.router
        onIntroRequested: (fadeMs, riseMs, riseUnits) => {
            intro.fadeMs = fadeMs
            intro.riseMs = riseMs
            buttonColumn.rise = riseUnits
            intro.restart()
        }
        // Both layers are built by now: the visible change just before builds them.
        onConfirmOpened: confirmCard.item.focusConfirm()
        onSettingsOpened: settingsLayer.item.open(menu.bgmVolume, menu.sfxVolume)
    }

    // Everything fades in together; the layers sit above and are not part of the intro.
    Item {
        id: scene
        objectName: "menuScene"
        anchors.fill: parent

        Rectangle {
            anchors.fill: parent
            gradient: Gradient {
                GradientStop { position: 0.0; color: Theme.accentSoft }
                GradientStop { position: 0.45; color: Theme.sunnySoft }
                GradientStop { position: 1.0; color: Theme.paper }
            }
        }

        Image {
            id: background
            objectName: "menuBackground"
            anchors.fill: parent
            source: root.backgroundUrl
            visible: status === Image.Ready
            fillMode: Image.PreserveAspectCrop
            // The whole stage, known before the menu is laid out, so it is decoded only once.
            sourceSize: Qt.size(Math.ceil(Theme.stageWidth * Theme.pictureScale), Math.ceil(Theme.stageHeight * Theme.pictureScale))
            // Decoded off the GUI thread: the first frame shows the menu over its gradient and
            // the picture joins it a frame or two later.
            asynchronous: true
            smooth: true
        }

        // Paper wash at the bottom so the buttons stay readable over any picture.
        Rectangle {
            anchors.fill: parent
            gradient: Gradient {
                GradientStop { position: 0.0; color: "#00FBF5EA" }
                GradientStop { position: 0.42; color: "#33FBF5EA" }
                GradientStop { position: 0.56; color: "#B3FBF5EA" }
                GradientStop { position: 0.7; color: "#E6FBF5EA" }
                GradientStop { position: 1.0; color: "#F2FBF5EA" }
            }
        }

        // Whole-pixel sizes and offsets for the three rows, so the title stays as sharp as
        // anywhere else on the stage.
        Column {
            id: titleBlock
            anchors.top: parent.top
            anchors.topMargin: 150
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: Theme.spaceS

            // The picture has its own fish and coffee; without it the emoji stand in. Made only
            // then: even hidden, a text loads its fonts.
            Loader {
                x: Math.round((parent.width - width) / 2)
                active: !root.hasPicture
                visible: active
                sourceComponent: Text {
                    Component.onCompleted: root.standInsMade++
                    width: Math.ceil(implicitWidth)
                    height: Math.ceil(implicitHeight)
                    text: "🐟☕💻"
                    font.family: Theme.emojiFamily
                    font.pixelSize: 64
                }
            }
            Item {
                x: Math.round((parent.width - width) / 2)
                width: Math.ceil(title.implicitWidth)
                height: Math.ceil(title.implicitHeight)
                // Outlined, over a soft offset copy that stands in for a drop shadow: drawn once
                // into a picture, where a Text would fill its big glyphs six times every frame.
                OutlinedText {
                    id: title
                    objectName: "menuTitle"
                    text: "工位摸鱼记"
                    font.family: root.titleFamily.length > 0 ? root.titleFamily : Theme.fontFamily
                    font.pixelSize: root.titleFamily.length > 0 ? 116 : 100
                    font.bold: root.titleFamily.length === 0
                    font.letterSpacing: 6
                    color: Theme.ink
                    outlineColor: Theme.card
                    shadowColor: "#452D2A32"
                    shadowOffset: 7
                }
            }
            // The tagline's pill sits a little further down than the spacing alone.
            Item {
                x: Math.round((parent.width - width) / 2)
                width: pill.width
                height: pill.height + Theme.spaceXs
                Rectangle {
                    id: pill
                    y: Theme.spaceXs
                    width: Math.ceil(tagline.implicitWidth + 2 * Theme.spaceL)
                    height: Math.ceil(tagline.implicitHeight + Theme.spaceS)
                    radius: height / 2
                    color: "#E6FFFDF8"
                    border.color: Theme.line
                    border.width: Theme.borderWidth
                    Text {
                        id: tagline
                        anchors.centerIn: parent
                        text: "上班第一要务：别被老板发现"
                        font.family: Theme.fontFamily
                        font.pixelSize: Theme.fontBody
                        color: Theme.accentDeep
                    }
                }
            }
        }

        // Without the office picture, a sticky note keeps the desk from looking bare.
        Loader {
            active: !root.hasPicture
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.top: titleBlock.bottom
            anchors.bottom: buttonColumn.top
            width: 360
            sourceComponent: Item {
                Component.onCompleted: root.standInsMade++
                Panel {
                    anchors.centerIn: parent
                    width: 280
                    height: todo.implicitHeight + 2 * padding
                    rotation: -4
                    color: Theme.sunnySoft
                    borderColor: Theme.sunny
                    radius: Theme.radiusS
                    shadowOffset: Theme.shadowOffsetSmall
                    padding: Theme.spaceM
                    Text {
                        id: todo
                        width: parent.width
                        text: "📌 今日待办\n☐ 假装很忙\n☐ 带薪如厕\n☑ 准时下班"
                        lineHeight: 1.2
                        font.family: Theme.fontFamily
                        font.pixelSize: Theme.fontSmall
                        color: Theme.inkSoft
                    }
                }
            }
        }

        Column {
            id: buttonColumn
            objectName: "menuButtons"
            property real rise: 0
            property real offset: 0
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 130
            spacing: Theme.spaceM
            transform: Translate { y: buttonColumn.offset }

            AppButton {
                id: newGameButton
                objectName: "newGameButton"
                width: 460
                text: "新的一天"
                emoji: "🐟"
                onClicked: {
                    if (guard.pass()) menu.newGame()
                }
            }
            AppButton {
                id: continueButton
                objectName: "continueButton"
                width: 460
                text: "继续摸鱼"
                emoji: "🎣"
                tone: Theme.sunny
                enabled: menu.continueEnabled
                onClicked: {
                    if (guard.pass()) menu.continueGame()
                }
            }
            AppButton {
                id: galleryButton
                objectName: "galleryButton"
                width: 460
                text: "摸鱼图鉴"
                emoji: "🏆"
                quiet: true
                onActiveFocusChanged: if (!activeFocus) root.backFromGallery = false
                onClicked: {
                    if (guard.pass()) menu.openGallery()
                }
            }
            Row {
                width: 460
                spacing: Theme.spaceM
                AppButton {
                    id: settingsButton
                    objectName: "settingsButton"
                    width: (parent.width - parent.spacing) / 2
                    text: "设置"
                    emoji: "🔧"
                    quiet: true
                    onClicked: {
                            if (guard.pass()) menu.openSettings()
                    }
                }
                AppButton {
                    id: quitButton
                    objectName: "quitButton"
                    width: (parent.width - parent.spacing) / 2
                    text: "下班"
                    emoji: "🚪"
                    quiet: true
                    onClicked: {
                            if (guard.pass()) menu.quitGame()
                    }
                }
            }
        }

        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.bottom: parent.bottom
            anchors.bottomMargin: Theme.spaceL
            text: "摸鱼有度，工资照拿"
            font.family: Theme.fontFamily
            font.pixelSize: Theme.fontTiny
            color: Theme.inkFaint
        }
    }

    // The intro counts as begun one frame before the first frame is drawn, so the player's first
    // sight is already the menu instead of an empty frame at opacity zero. The rest of an
    // out-cubic is itself an out-cubic, from where it stood: same curve, minus the blank frame.
    ParallelAnimation {
        id: intro
        property int fadeMs: 0
        property int riseMs: 0
        readonly property real lead: 1000 / 60
        function left(ms) { return Math.pow(Math.max(0, 1 - lead / ms), 3) }
        NumberAnimation {
            target: scene; property: "opacity"
            from: intro.fadeMs > intro.lead ? 1 - intro.left(intro.fadeMs) : 1
            to: 1
            duration: Math.max(0, intro.fadeMs - intro.lead)
            easing.type: Easing.OutCubic
        }
        NumberAnimation {
            target: buttonColumn; property: "offset"
            from: intro.riseMs > intro.lead ? buttonColumn.rise * intro.left(intro.riseMs) : 0
            to: 0
            duration: Math.max(0, intro.riseMs - intro.lead)
            easing.type: Easing.OutCubic
        }
    }

    // The confirm layer: a modal card that catches every pointer press beneath it.
    FocusLayer {
        id: confirmLayer
        objectName: "confirmLayer"
        anchors.fill: parent
        visible: menu.confirmVisible
        opacity: visible ? 1 : 0
        Behavior on opacity { NumberAnimation { duration: Theme.durationFast } }
        defaultFocus: confirmCard.item ? confirmCard.item.mainButton : null

        // The card is built when the layer first shows and kept from then on.
        property bool opened: false
        onVisibleChanged: if (visible) opened = true

        Rectangle {
            anchors.fill: parent
            color: Theme.scrim
        }
        MouseArea {
            anchors.fill: parent
            hoverEnabled: true
            acceptedButtons: Qt.AllButtons
            onWheel: (wheel) => wheel.accepted = true
        }
        Loader {
            id: confirmCard
            anchors.centerIn: parent
            active: confirmLayer.opened
            sourceComponent: Panel {
                width: 600
                height: confirmContent.implicitHeight + 2 * padding
                color: Theme.card

                readonly property Item mainButton: confirmButton
                function focusConfirm() { confirmButton.forceActiveFocus() }

                Column {
                    id: confirmContent
                    width: parent.width
                    spacing: Theme.spaceM

                    Text {
                        objectName: "confirmTitle"
                        width: parent.width
                        text: menu.confirmTitle
                        horizontalAlignment: Text.AlignHCenter
                        font.family: Theme.fontFamily
                        font.pixelSize: Theme.fontHeading
                        font.bold: true
                        color: Theme.ink
                    }
                    Rectangle {
                        anchors.horizontalCenter: parent.horizontalCenter
                        width: 72
                        height: 5
                        radius: 2
                        color: Theme.sunny
                    }
                    Item {
                        width: parent.width
                        height: confirmBody.height + Theme.spaceXs
                        Text {
                            id: confirmBody
                            objectName: "confirmBody"
                            y: Theme.spaceXs
                            width: parent.width
                            text: menu.confirmBody
                            wrapMode: Text.Wrap
                            horizontalAlignment: Text.AlignHCenter
                            lineHeight: 1.3
                            font.family: Theme.fontFamily
                            font.pixelSize: Theme.fontBody
                            color: Theme.inkSoft
                        }
                    }
                    Item {
                        width: parent.width
                        height: confirmButtons.height + Theme.spaceM
                        Row {
                            id: confirmButtons
                            y: Theme.spaceM
                            width: parent.width
                            spacing: Theme.spaceM
                            // Two buttons share the row; the notice's single button takes all of it.
                            // Read from the model, not from `visible`, which also drops while the
                            // layer is hidden and would move the buttons for nothing.
                            readonly property bool twoButtons: menu.cancelCaption.length > 0
                            readonly property real buttonWidth: twoButtons ? (width - spacing) / 2 : width

                            AppButton {
                                id: cancelButton
                                objectName: "confirmCancelButton"
                                width: confirmButtons.buttonWidth
                                visible: confirmButtons.twoButtons
                                text: menu.cancelCaption
                                quiet: true
                                onClicked: menu.cancelConfirm()
                            }
                            AppButton {
                                id: confirmButton
                                objectName: "confirmButton"
                                width: confirmButtons.buttonWidth
                                text: menu.confirmCaption
                                tone: confirmButtons.twoButtons ? Theme.danger : Theme.accent
                                onClicked: menu.confirm()
                                // Tab stays on the card instead of reaching the buttons under the scrim.
                            }
                        }
                    }
                }
            }
        }
    }

    // The volume sliders are QtQuick.Controls: the layer is loaded by name the first time it
    // opens, so the menu starts without them.
    Loader {
        id: settingsLayer
        anchors.fill: parent
        active: false
        source: "SettingsPanel.qml"
        onLoaded: {
            item.shown = Qt.binding(() => menu.settingsVisible)
            item.reducedMotion = Qt.binding(() => menu.reducedMotion)
        }

        Connections {
            target: menu
            // Runs before settingsOpened, which then finds the layer built.
            function onSettingsChanged() {
                if (menu.settingsVisible)
                    settingsLayer.active = true
            }
        }
        Connections {
            target: settingsLayer.item
            function onBgmMoved(value) { menu.setBgmVolume(value) }
            function onSfxMoved(value) { menu.setSfxVolume(value) }
            function onReducedMotionToggled(on) { menu.setReducedMotion(on) }
            function onClosed() { menu.closeSettings() }
        }
    }
}
