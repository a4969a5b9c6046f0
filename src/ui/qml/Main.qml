import QtQuick
import Deskfish

// The game window: one 720 x 1280 stage scaled to fit and centred, with the current screen
// on it. Keys for the whole game are read here and handed to the screen.
Window {
    id: window

    required property ScreenRouter router
    // Notices about saving; absent in tests that load the window without the shell.
    property NoticeBoard notices: null
    property bool startFullScreen: false
    property int startWidth: 0
    property int startHeight: 0
    // Set by the shell once the first frame is out: what no first frame needs starts then.
    property bool firstFrameShown: false

    // The shell picks the size (a 9:16 fit to the screen unless asked otherwise) once, at start;
    // later changes of the screen leave the player's window alone.
    width: startWidth > 0 ? startWidth : Theme.stageWidth
    height: startHeight > 0 ? startHeight : Theme.stageHeight
    minimumWidth: 180
    minimumHeight: 320
    visible: true
    visibility: startFullScreen ? Window.FullScreen : Window.AutomaticVisibility
    title: "工位摸鱼记"
    color: Theme.letterbox

    // Centred on the screen at first; the window manager may know better.
    Component.onCompleted: {
        KeyboardFocus.attach(window)
        if (noticeBarWanted)
            noticeBarMade = true
        if (Screen.desktopAvailableWidth > 0) {
            x = Screen.virtualX + Math.max(0, (Screen.desktopAvailableWidth - width) / 2)
            y = Screen.virtualY + Math.max(0, (Screen.desktopAvailableHeight - height) / 2)
        }
    }

    function toggleFullScreen() {
        window.visibility = window.visibility === Window.FullScreen ? Window.Windowed : Window.FullScreen
    }

    Item {
        id: stage
        objectName: "stage"
        width: Theme.stageWidth
        height: Theme.stageHeight
        transformOrigin: Item.TopLeft
        scale: Math.min(window.width / Theme.stageWidth, window.height / Theme.stageHeight)
        // Whole pixels keep the stage's edges and text sharp.
        x: Math.round((window.width - width * scale) / 2)
        y: Math.round((window.height - height * scale) / 2)
        clip: true
        focus: true

        Rectangle {
            anchors.fill: parent
            color: Theme.paper
        }

        // The router builds each screen in here.
        Item {
            id: screenHost
            objectName: "screenHost"
            anchors.fill: parent
            Component.onCompleted: window.router.attach(screenHost)
        }

        // Calls the screen's cancel() or accept() when it has one; true when it did.
        function forward(name: string): bool {
            const screen = window.router.screen
            if (screen && typeof screen[name] === "function") {
                screen[name]()
                return true
            }
            return false
        }

        // Above every screen and overlay; a tap puts it away. Made when there is a notice or once
        // the window is at rest: even hidden, its text loads a face of its own, which neither the
        // first frame nor the menu's intro should wait for.
        Loader {
            z: 1000
            anchors.horizontalCenter: parent.horizontalCenter
            y: 20
            width: parent.width - 48
            active: window.noticeBarMade
            sourceComponent: Rectangle {
                id: noticeBar
                objectName: "noticeBar"
                visible: window.notices.shown
                height: noticeText.implicitHeight + 28
                radius: 14
                color: "#e6302820"
                border.color: "#f0b050"
                border.width: 2

                Text {
                    id: noticeText
                    objectName: "noticeText"
                    anchors.fill: parent
                    anchors.margins: 14
                    text: window.notices.text
                    color: "#fff6e6"
                    font.pixelSize: 26
                    wrapMode: Text.Wrap
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                }

                TapHandler {
                    onTapped: window.notices.dismiss()
                }
            }
        }

        Keys.onPressed: (event) => {
            // Arrows no control used move the focus (Tab is the focus model's own).
            if (event.key === Qt.Key_Up || event.key === Qt.Key_Down
                    || event.key === Qt.Key_Left || event.key === Qt.Key_Right) {
                event.accepted = KeyboardFocus.navigate(event.key)
                return
            }
            const cancel = event.key === Qt.Key_Escape || event.key === Qt.Key_Back
            const accept = event.key === Qt.Key_Return || event.key === Qt.Key_Enter || event.key === Qt.Key_Space
            if (!cancel && !accept)
                return
            // A held key repeats; one physical press counts once.
            event.accepted = true
            if (!event.isAutoRepeat)
                forward(cancel ? "cancel" : "accept")
        }
    }

    Binding {
        target: Theme
        property: "pictureScale"
        value: Math.max(0.25, Math.ceil(stage.scale * Screen.devicePixelRatio * 4) / 4)
    }

    // The screen reader's live region: ScreenReader.announce() puts each line here.
    Item {
        id: liveRegion
        objectName: "liveRegion"
        property string text: ""
        width: 1
        height: 1
        Accessible.role: Accessible.AlertMessage
        Accessible.name: text
        Component.onCompleted: ScreenReader.liveRegion = liveRegion
    }

    // At rest: the first frame is out and the menu's intro has played. What no first frame needs
    // waits for it, so that neither that frame nor the intro's share the GUI thread with it.
    readonly property bool atRest: firstFrameShown
                                   && !(router.screen !== null && router.screen.introPlaying === true)
    property bool settled: false
    onAtRestChanged: {
        if (atRest && !settled) {
            settled = true
            router.settle()
        }
    }
    // The notice bar, once made, stays: a notice tapped away during the intro leaves it in place.
    readonly property bool noticeBarWanted: notices !== null && (notices.shown || settled)
    property bool noticeBarMade: false
    onNoticeBarWantedChanged: if (noticeBarWanted) noticeBarMade = true

    // What the gallery would make in its first frames, made while the menu sits at rest. Loaded
    // by name, so that Main.qml does not need its types (and the gallery card's) before the
    // first frame.
    Loader {
        active: window.settled
        source: "GalleryWarmup.qml"
    }

    // The display settings reach every screen's look through the theme.
    Binding {
        target: Theme
        property: "reducedMotion"
        value: window.router.reducedMotion
    }

    Shortcut {
        sequence: "F11"
        onActivated: window.toggleFullScreen()
    }

    Connections {
        target: window.router
        // Keys go to the stage unless the new screen took the focus for itself.
        function onScreenChanged() {
            const screen = window.router.screen
            let item = window.activeFocusItem
            while (item && item !== screen)
                item = item.parent
            if (!screen || !item)
                stage.forceActiveFocus()
        }
    }
}
