import QtQuick
import Deskfish

// Keeps a panel from taking an accept meant for what came before it: a mini-game's last
// presses, a double Enter. For Theme.acceptGuardMs after the panel shows, and again after each
// accept tried in that time, so a mashed key never gets through, accept keys and clicks are
// ignored. A press begun before the panel showed never reaches it anyway: the key was read on
// its press, the mouse stays with the item it pressed.
Item {
    id: guard

    // True while the guarded panel is up; each change to true starts the guard time again.
    property bool watching: false
    readonly property bool open: opened

    property bool opened: false

    // Whether an accept may go through now; one that may not holds the panel a while longer.
    function pass(): bool {
        if (guard.opened)
            return true
        timer.restart()
        return false
    }
    // A new content in the same panel (the next popup) counts as the panel showing again.
    function restart() {
        guard.opened = false
        if (guard.watching)
            timer.restart()
    }

    onWatchingChanged: restart()
    Component.onCompleted: restart()

    Timer {
        id: timer
        interval: Theme.acceptGuardMs
        onTriggered: guard.opened = true
    }
}
