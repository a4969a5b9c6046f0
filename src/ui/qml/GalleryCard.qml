import QtQuick
import Deskfish

// What every card of the gallery grid has: the frame, its shadow, the title under the
// picture and what a screen reader says. GalleryEarnedCard and GalleryLockedCard fill the
// picture; each makes only the items of its own face, as the grid makes many cards.
// Only an earned card reports a primary press (or Enter / Space); a locked one is still
// reached by the keyboard so that it can be read. The focus frame is the gallery's, one for
// all cards.
KeyFocusItem {
    id: card

    property string title
    property color tint: "#CCCCCC"
    property bool unlocked: false
    property int imageHeight: 176
    property int titleHeight: 26
    // What a screen reader says after the title (the group, for one).
    property string description: ""
    // Tells the gallery's focus frame that this is a card.
    readonly property bool galleryCard: true

    // Set by the face.
    property color faceColor: "#1C1B29"
    property color titleColor: tint
    default property alias picture: picture.data

    signal pressed()

    onActivated: if (card.unlocked) card.pressed()

    Accessible.role: Accessible.Button
    Accessible.name: card.unlocked ? card.title : card.title + "（未解锁）"
    Accessible.description: card.description
    Accessible.focusable: true
    Accessible.onPressAction: if (card.unlocked) card.pressed()

    Rectangle {
        // Shadow.
        y: Theme.shadowOffsetSmall
        width: card.width
        height: card.height
        radius: Theme.radiusM
        color: "#50000000"
    }
    Rectangle {
        width: card.width
        height: card.height
        radius: Theme.radiusM
        color: card.faceColor
        border.width: card.unlocked ? 2 : 1
        border.color: card.unlocked ? card.tint : "#4A4A5A"
    }

    Item {
        id: picture
        objectName: "cardPicture"
        x: Theme.spaceS
        y: Theme.spaceS
        width: card.width - 2 * Theme.spaceS
        height: card.imageHeight
    }

    Text {
        objectName: "cardTitle"
        x: Theme.spaceS
        y: Theme.spaceS + card.imageHeight + Theme.spaceS
        width: card.width - 2 * Theme.spaceS
        height: card.titleHeight
        text: card.title
        color: card.titleColor
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        wrapMode: Text.WordWrap
        maximumLineCount: 2
        elide: Text.ElideRight
        font.family: Theme.fontFamily
        font.pixelSize: Theme.fontSmall - 1
        font.bold: card.unlocked
    }
}
