import QtQuick
import Deskfish

// What the gallery's first frames would otherwise make on the GUI thread, made while the menu
// sits at rest, out of sight:
// - a font engine (a fontconfig match and a face at that size) for every face and size the
//   gallery shows and the menu does not, one per step so no frame of the menu's intro waits
//   for more than one;
// - a card of each kind, whose first binding to look up an enum (Accessible.Button, the
//   cursor) has Qt build the enum tables of that type, several milliseconds once.
// Keep the list in step with Gallery.qml and the card files: a face missing here only makes
// the gallery's first frames slower, never wrong.
Item {
    id: warmup
    objectName: "galleryWarmup"
    visible: false

    readonly property var faces: [
        { family: Theme.titleFamily, size: Theme.fontHeading, bold: false },       // 收藏馆
        { family: Theme.titleFamily, size: Theme.fontTitle - 6, bold: false },     // half headers
        { family: Theme.emojiFamily, size: 40, bold: false },                      // their icons
        { family: Theme.fontFamily, size: Theme.fontBody, bold: true },            // group labels
        { family: Theme.fontFamily, size: Theme.fontSmall, bold: false },          // counts, progress
        { family: Theme.fontFamily, size: Theme.fontSmall - 1, bold: true },       // earned titles
        { family: Theme.fontFamily, size: Theme.fontSmall - 1, bold: false },      // locked titles
        { family: Theme.fontFamily, size: 96, bold: true },                        // the locked "?"
        { family: Theme.fontFamily, size: Theme.fontTiny - 2, bold: true }         // badges
    ]
    // How many faces are laid out so far; each step adds the next, then the cards come.
    property int made: 0
    readonly property bool done: made > faces.length

    Timer {
        // With 0 it never fired here (Qt 6.4).
        interval: 1
        repeat: true
        running: !warmup.done
        onTriggered: warmup.made++
    }

    Repeater {
        model: warmup.faces
        Loader {
            required property int index
            required property var modelData
            active: index < warmup.made
            sourceComponent: Text {
                // Han, Latin and the digits each take their own engine.
                text: modelData.family === Theme.emojiFamily ? "🏆🎬" : "摸鱼 Ab12?"
                font.family: modelData.family
                font.pixelSize: modelData.size
                font.bold: modelData.bold
            }
        }
    }

    Loader {
        objectName: "warmupCards"
        active: warmup.made > warmup.faces.length
        sourceComponent: Column {
            GalleryLockedCard { width: 300; height: 360; title: "摸鱼" }
            GalleryEarnedCard { width: 300; height: 360; title: "摸鱼"; badge: "简单" }
        }
    }
}
