import QtQuick
import Deskfish

// A screen or a modal panel for the keyboard: while it is the top one showing, Tab and the
// arrows stay inside it, and the focus goes to `defaultFocus` (or its first control) when it
// opens and back where it was when a layer above it closes. See KeyboardFocus.
Item {
    readonly property bool focusLayer: true
    property Item defaultFocus: null

    onVisibleChanged: KeyboardFocus.layerChanged()
    Component.onCompleted: KeyboardFocus.layerChanged()
    Component.onDestruction: KeyboardFocus.layerChanged()
}
