import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Deskfish

// The title screen: the game's name over the office picture, five buttons, and two modal
// layers (confirm, settings) above them.
Item {
    id: root

    required property ScreenRouter router
    readonly property url backgroundUrl: router.resource_url("assets/ui/background/main.png")
    // Already registered at start; a FontLoader would add it again and lay out every text twice.
    readonly property string titleFamily: router.font_family("assets/fonts/SmileySans-Oblique.ttf")
    // Counted as there while it decodes, so the stand-ins never flash up before it.
    readonly property bool hasPicture: background.status === Image.Ready || background.status === Image.Loading

    // The menu button that opened a layer gets the keyboard focus back when the layer closes,
    // so Escape, Enter and Space keep working without a mouse.
    property Item lastMenuButton: null
    function restoreFocus() {
        const button = root.lastMenuButton && root.lastMenuButton.enabled ? root.lastMenuButton : newGameButton
        button.forceActiveFocus()
    }

    // The stage hands Escape / back and Enter / Space here.
    function cancel() { menu.cancel() }
    function accept() {
        const focused = root.Window.activeFocusItem
        if (focused && focused instanceof AbstractButton && focused.visible && focused.enabled) {
            focused.clicked()
        } else if (menu.confirmVisible) {
            menu.confirm()
        } else if (menu.settingsVisible) {
            menu.closeSettings()
        }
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
        onConfirmOpened: confirmLayer.focusConfirm()
        onSettingsOpened: settingsPanel.open(menu.bgmVolume, menu.sfxVolume)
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
            // Decoded off the GUI thread; the scene fades in from nothing meanwhile.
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

        ColumnLayout {
            id: titleBlock
            anchors.top: parent.top
            anchors.topMargin: 150
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: Theme.spaceS

            // The picture has its own fish and coffee; without it the emoji stand in.
            Text {
                Layout.alignment: Qt.AlignHCenter
                visible: !root.hasPicture
                text: "🐟☕💻"
                font.family: Theme.emojiFamily
                font.pixelSize: 64
            }
            Item {
                Layout.alignment: Qt.AlignHCenter
                implicitWidth: title.implicitWidth
                implicitHeight: title.implicitHeight
                // A soft offset copy stands in for a drop shadow.
                Text {
                    x: 0
                    y: 7
                    text: title.text
                    font: title.font
                    color: "#452D2A32"
                }
                Text {
                    id: title
                    objectName: "menuTitle"
                    text: "工位摸鱼记"
                    font.family: root.titleFamily.length > 0 ? root.titleFamily : Theme.fontFamily
                    font.pixelSize: root.titleFamily.length > 0 ? 116 : 100
                    font.bold: root.titleFamily.length === 0
                    font.letterSpacing: 6
                    color: Theme.ink
                    style: Text.Outline
                    styleColor: Theme.card
                }
            }
            Rectangle {
                Layout.alignment: Qt.AlignHCenter
                Layout.topMargin: Theme.spaceXs
                implicitWidth: tagline.implicitWidth + 2 * Theme.spaceL
                implicitHeight: tagline.implicitHeight + Theme.spaceS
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

        // Without the office picture, a sticky note keeps the desk from looking bare.
        Item {
            visible: !root.hasPicture
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.top: titleBlock.bottom
            anchors.bottom: buttonColumn.top
            width: 360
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

        ColumnLayout {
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
                Layout.preferredWidth: 460
                text: "新的一天"
                emoji: "🐟"
                onClicked: {
                    root.lastMenuButton = newGameButton
                    menu.newGame()
                }
                KeyNavigation.down: continueButton
            }
            AppButton {
                id: continueButton
                objectName: "continueButton"
                Layout.preferredWidth: 460
                text: "继续摸鱼"
                emoji: "🎣"
                tone: Theme.sunny
                enabled: menu.continueEnabled
                onClicked: {
                    root.lastMenuButton = continueButton
                    menu.continueGame()
                }
                KeyNavigation.up: newGameButton
                KeyNavigation.down: galleryButton
            }
            AppButton {
                id: galleryButton
                objectName: "galleryButton"
                Layout.preferredWidth: 460
                text: "摸鱼图鉴"
                emoji: "🏆"
                quiet: true
                onClicked: {
                    root.lastMenuButton = galleryButton
                    menu.openGallery()
                }
                KeyNavigation.up: continueButton.enabled ? continueButton : newGameButton
                KeyNavigation.down: settingsButton
            }
            RowLayout {
                Layout.preferredWidth: 460
                spacing: Theme.spaceM
                AppButton {
                    id: settingsButton
                    objectName: "settingsButton"
                    Layout.fillWidth: true
                    implicitWidth: 100
                    text: "设置"
                    emoji: "🔧"
                    quiet: true
                    onClicked: {
                        root.lastMenuButton = settingsButton
                        menu.openSettings()
                    }
                    KeyNavigation.up: galleryButton
                    KeyNavigation.right: quitButton
                }
                AppButton {
                    id: quitButton
                    objectName: "quitButton"
                    Layout.fillWidth: true
                    implicitWidth: 100
                    text: "下班"
                    emoji: "🚪"
                    quiet: true
                    onClicked: {
                        root.lastMenuButton = quitButton
                        menu.quitGame()
                    }
                    KeyNavigation.up: galleryButton
                    KeyNavigation.left: settingsButton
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

    ParallelAnimation {
        id: intro
        property int fadeMs: 0
        property int riseMs: 0
        NumberAnimation {
            target: scene; property: "opacity"
            from: 0; to: 1; duration: intro.fadeMs; easing.type: Easing.OutCubic
        }
        NumberAnimation {
            target: buttonColumn; property: "offset"
            from: buttonColumn.rise; to: 0; duration: intro.riseMs; easing.type: Easing.OutCubic
        }
    }

    // The confirm layer: a modal card that catches every pointer press beneath it.
    Item {
        id: confirmLayer
        objectName: "confirmLayer"
        anchors.fill: parent
        visible: menu.confirmVisible
        opacity: visible ? 1 : 0
        Behavior on opacity { NumberAnimation { duration: Theme.durationFast } }

        function focusConfirm() { confirmButton.forceActiveFocus() }
        onVisibleChanged: if (!visible) root.restoreFocus()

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
        Panel {
            id: confirmCard
            anchors.centerIn: parent
            width: 600
            height: confirmContent.implicitHeight + 2 * padding
            color: Theme.card

            ColumnLayout {
                id: confirmContent
                width: parent.width
                spacing: Theme.spaceM

                Text {
                    objectName: "confirmTitle"
                    Layout.fillWidth: true
                    text: menu.confirmTitle
                    horizontalAlignment: Text.AlignHCenter
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.fontHeading
                    font.bold: true
                    color: Theme.ink
                }
                Rectangle {
                    Layout.alignment: Qt.AlignHCenter
                    implicitWidth: 72
                    implicitHeight: 5
                    radius: 2
                    color: Theme.sunny
                }
                Text {
                    objectName: "confirmBody"
                    Layout.fillWidth: true
                    Layout.topMargin: Theme.spaceXs
                    text: menu.confirmBody
                    wrapMode: Text.Wrap
                    horizontalAlignment: Text.AlignHCenter
                    lineHeight: 1.3
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.fontBody
                    color: Theme.inkSoft
                }
                RowLayout {
                    Layout.fillWidth: true
                    Layout.topMargin: Theme.spaceM
                    spacing: Theme.spaceM
                    AppButton {
                        id: cancelButton
                        objectName: "confirmCancelButton"
                        Layout.fillWidth: true
                        implicitWidth: 100
                        visible: menu.cancelCaption.length > 0
                        text: menu.cancelCaption
                        quiet: true
                        onClicked: menu.cancelConfirm()
                        KeyNavigation.right: confirmButton
                        KeyNavigation.tab: confirmButton
                        KeyNavigation.backtab: confirmButton
                    }
                    AppButton {
                        id: confirmButton
                        objectName: "confirmButton"
                        Layout.fillWidth: true
                        implicitWidth: 100
                        text: menu.confirmCaption
                        tone: cancelButton.visible ? Theme.danger : Theme.accent
                        onClicked: menu.confirm()
                        KeyNavigation.left: cancelButton.visible ? cancelButton : null
                        // Tab stays on the card instead of reaching the buttons under the scrim.
                        KeyNavigation.tab: cancelButton.visible ? cancelButton : confirmButton
                        KeyNavigation.backtab: cancelButton.visible ? cancelButton : confirmButton
                    }
                }
            }
        }
    }

    SettingsPanel {
        id: settingsPanel
        anchors.fill: parent
        shown: menu.settingsVisible
        onBgmMoved: (value) => menu.setBgmVolume(value)
        onSfxMoved: (value) => menu.setSfxVolume(value)
        onClosed: menu.closeSettings()
        onShownChanged: if (!shown) root.restoreFocus()
    }
}
