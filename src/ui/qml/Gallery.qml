import QtQuick
import Deskfish

// The collection: every achievement by rarity and every ending by category, in two-column
// grids. The rows' places arrive one per frame and a row's cards are made only as it nears
// the view, so the screen shows at once and scrolls without a long frame; earned cards open
// a detail. By keyboard: the arrows go from card to card, PageUp / PageDown / Home / End
// scroll and take the focus along, J jumps between the achievements and the endings.
FocusLayer {
    id: root
    objectName: "gallery"

    required property ScreenRouter router

    function cancel() { gallery.cancel() }
    function accept() { if (gallery.detailOpen) gallery.closeDetail() }

    // The block that opens the endings half, once it is built.
    property Item endingsBlock: null
    readonly property real endingsY: endingsBlock ? endingsBlock.y + groupColumn.y : Infinity
    // Past the middle of the view into the endings: the jump goes back up.
    readonly property bool inEndings: scroller.contentY + scroller.height / 2 >= endingsY

    function page(key) {
        if (!KeyboardFocus.scroll(scroller, key)) return false
        KeyboardFocus.focusInView(scroller, key === Qt.Key_End)
        return true
    }
    function jump() {
        if (!endingsBlock) return
        const most = Math.max(0, scroller.contentHeight - scroller.height)
        scroller.contentY = inEndings ? 0 : Math.min(endingsY, most)
        KeyboardFocus.focusInView(scroller, false)
    }

    Keys.onPressed: (event) => {
        switch (event.key) {
        case Qt.Key_PageUp:
        case Qt.Key_PageDown:
        case Qt.Key_Home:
        case Qt.Key_End:
            event.accepted = !gallery.detailOpen && root.page(event.key)
            break
        case Qt.Key_J:
            if (!gallery.detailOpen) root.jump()
            event.accepted = true
            break
        }
    }

    GalleryModel {
        id: gallery
        router: root.router
        onPartAdded: (index) => partList.append({ "partIndex": index })
    }

    ListModel { id: partList }

    // A row's cards are made once the row comes near the view, and kept. Each frame makes the
    // cards of one row within a screen of the view or, with none left to make, adds the next
    // part's place: a frame never pays for more than one row, and the pictures of the rows a
    // screen ahead decode before they scroll in. A scroll makes the rows within a row of the
    // view at once, so the keys always find the cards next to the one they leave.
    FrameAnimation {
        running: !root.settled
        onTriggered: {
            // The screen's own first frame makes no part: the switch is quick to show.
            if (!root.opened) {
                root.opened = true
                return
            }
            if (root.buildNear(scroller.height, 1) === 0 && !gallery.addNextPart()) root.settled = true
        }
    }
    property bool opened: false
    property bool settled: false

    readonly property int cardWidth: Math.max(gallery.cardMinWidth,
                                              Math.floor((scroller.width - 2 * Theme.margin - Theme.spaceM) / gallery.gridColumns))
    readonly property int imageHeight: Math.max(gallery.imageMinHeight, Math.round(cardWidth * 0.86))
    readonly property int titleHeight: Math.max(gallery.titleMinHeight, 58)
    readonly property int cardHeight: Math.max(gallery.cardMinHeight, imageHeight + titleHeight + 3 * Theme.spaceS)

    // Makes the cards of up to `most` rows within `reach` of the view that are not made yet, top
    // first; how many rows it made.
    function buildNear(reach, most) {
        groupColumn.forceLayout()
        const top = scroller.contentY - groupColumn.y - reach
        const bottom = scroller.contentY - groupColumn.y + scroller.height + reach
        let made = 0
        for (let i = 0; i < blocks.count && made < most; ++i) {
            const block = blocks.itemAt(i)
            if (!block || block.built || block.y + block.height < top) continue
            if (block.y > bottom) break
            block.build()
            ++made
        }
        return made
    }

    Component { id: lockedCard; GalleryLockedCard {} }
    Component { id: earnedCard; GalleryEarnedCard {} }

    EndingBackdrop {
        anchors.fill: parent
        router: root.router
        tint: "#6A5AA8"
    }

    // Top bar: back and the progress line.
    Rectangle {
        id: topBar
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        height: 128
        color: "#D9171A26"
        z: 2
        AppButton {
            objectName: "backButton"
            anchors.left: parent.left
            anchors.leftMargin: Theme.margin - 8
            anchors.verticalCenter: parent.verticalCenter
            width: 168
            height: 76
            quiet: true
            text: "返回"
            emoji: "◀"
            onClicked: gallery.back()
        }
        AppButton {
            id: jumpButton
            objectName: "jumpButton"
            x: Theme.margin - 8 + 168 + Theme.spaceS
            anchors.verticalCenter: parent.verticalCenter
            width: 168
            height: 76
            quiet: true
            enabled: root.endingsBlock !== null
            text: root.inEndings ? "成就" : "结局"
            emoji: root.inEndings ? "🏆" : "🎬"
            description: root.inEndings ? "跳到成就（J 键）" : "跳到结局（J 键）"
            onClicked: root.jump()
        }
        Column {
            anchors.right: parent.right
            anchors.rightMargin: Theme.margin
            anchors.verticalCenter: parent.verticalCenter
            spacing: 2
            Text {
                anchors.right: parent.right
                text: "收藏馆"
                font.family: Theme.titleFamily
                font.pixelSize: Theme.fontHeading
                color: "#F3E2B0"
            }
            Text {
                objectName: "progressLine"
                anchors.right: parent.right
                text: gallery.progressLine
                font.family: Theme.fontFamily
                font.pixelSize: Theme.fontSmall
                color: "#C9CDDD"
            }
        }
        Rectangle {
            anchors.bottom: parent.bottom
            width: parent.width
            height: 1
            color: "#3D3B58"
        }
    }

    Flickable {
        id: scroller
        objectName: "galleryScroller"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: topBar.bottom
        anchors.bottom: parent.bottom
        contentWidth: width
        contentHeight: groupColumn.implicitHeight + Theme.spaceXl
        boundsBehavior: Flickable.StopAtBounds
        flickDeceleration: 2400
        maximumFlickVelocity: 5000
        pixelAligned: true
        clip: true
        onContentYChanged: {
            root.buildNear(root.cardHeight, Infinity)
            root.settled = false
        }

        Column {
            id: groupColumn
            x: Theme.margin
            y: Theme.spaceM
            width: scroller.width - 2 * Theme.margin
            spacing: Theme.spaceM

            // A part that opens a group carries its headers; the next parts of the group are
            // more rows of the same grid, the column's spacing matching the grid's row spacing.
            Repeater {
                id: blocks
                model: partList
                delegate: Column {
                    id: block
                    required property int partIndex
                    readonly property var part: gallery.part(partIndex)
                    readonly property int groupIndex: part.groupIndex
                    objectName: part.opensGroup ? "galleryGroup" + groupIndex : "galleryPart" + partIndex
                    width: groupColumn.width
                    spacing: Theme.spaceS
                    // The second big header opens the endings.
                    Component.onCompleted: if (part.opensGroup && part.hasHeader && groupIndex > 0) root.endingsBlock = block

                    // The big header in front of the first group of a half, and the group's
                    // sub-header.
                    Loader {
                        active: block.part.opensGroup
                        visible: active
                        width: parent.width
                        sourceComponent:
                        Column {
                            readonly property var group: block.part
                            spacing: Theme.spaceS

                            Item {
                                visible: group.hasHeader
                                width: parent.width
                                height: visible ? 84 : 0
                                Rectangle {
                                    anchors.left: parent.left
                                    anchors.verticalCenter: headerRow.verticalCenter
                                    width: 8
                                    height: 48
                                    radius: 4
                                    color: group.headerColor
                                }
                                Row {
                                    id: headerRow
                                    anchors.left: parent.left
                                    anchors.leftMargin: 22
                                    anchors.bottom: parent.bottom
                                    anchors.bottomMargin: Theme.spaceXs
                                    spacing: Theme.spaceS
                                    Text {
                                        anchors.verticalCenter: parent.verticalCenter
                                        text: group.headerIcon
                                        font.family: Theme.emojiFamily
                                        font.pixelSize: 40
                                    }
                                    Text {
                                        anchors.verticalCenter: parent.verticalCenter
                                        text: group.headerText
                                        font.family: Theme.titleFamily
                                        font.pixelSize: Theme.fontTitle - 6
                                        color: group.headerColor
                                    }
                                }
                            }

                            // Sub-header: label, and the count on the right.
                            Item {
                                width: parent.width
                                height: 48
                                Text {
                                    anchors.left: parent.left
                                    anchors.verticalCenter: parent.verticalCenter
                                    text: group.label
                                    font.family: Theme.fontFamily
                                    font.pixelSize: Theme.fontBody
                                    font.bold: true
                                    color: group.color
                                }
                                Text {
                                    anchors.right: parent.right
                                    anchors.verticalCenter: parent.verticalCenter
                                    text: group.count
                                    font.family: Theme.fontFamily
                                    font.pixelSize: Theme.fontSmall
                                    color: group.color
                                }
                                Rectangle {
                                    anchors.bottom: parent.bottom
                                    width: parent.width
                                    height: 1
                                    color: Qt.rgba(group.color.r, group.color.g, group.color.b, 0.35)
                                }
                            }
                        }
                    }

                    // The row's place; its cards come when it nears the view (buildNear).
                    Item {
                        id: row
                        width: parent.width
                        height: root.cardHeight
                    }
                    property bool built: false
                    function build() {
                        built = true
                        const cards = part.cards
                        for (let k = 0; k < cards.length; ++k) {
                            const c = cards[k]
                            const at = part.first + k
                            const face = {
                                objectName: "card_" + c.id,
                                x: Qt.binding(() => k * (root.cardWidth + Theme.spaceM)),
                                width: Qt.binding(() => root.cardWidth),
                                height: Qt.binding(() => root.cardHeight),
                                imageHeight: Qt.binding(() => root.imageHeight),
                                titleHeight: root.titleHeight,
                                title: c.title,
                                tint: c.tint,
                                description: part.groupLabel || ""
                            }
                            if (c.unlocked) {
                                face.art = c.tileArt
                                face.missingArt = c.missingArt
                                face.badge = c.badge
                            }
                            const made = (c.unlocked ? earnedCard : lockedCard).createObject(row, face)
                            made.pressed.connect(() => gallery.pressCard(groupIndex, at))
                        }
                    }
                }
            }
        }
    }

    // One focus frame for all the cards, on the card that has the focus.
    readonly property Item focusedCard: {
        const item = Window.activeFocusItem
        return item && item.galleryCard === true ? item : null
    }
    Item { id: ringHome; visible: false }
    FocusRing {
        parent: root.focusedCard || ringHome
        target: root.focusedCard
        targetRadius: Theme.radiusM
    }

    // Where the view is in the whole list: a thin bar on the right edge.
    Rectangle {
        objectName: "scrollIndicator"
        readonly property real track: scroller.height - 2 * Theme.spaceS
        x: parent.width - width - 6
        y: scroller.y + Theme.spaceS + Math.min(scroller.visibleArea.yPosition * track, track - height)
        width: 6
        height: Math.max(48, scroller.visibleArea.heightRatio * track)
        radius: 3
        z: 3
        visible: scroller.visibleArea.heightRatio < 1
        color: "#B3C9CDDD"
    }

    // Built when a card is first opened, not with the screen.
    Loader {
        id: detailLoader
        objectName: "galleryDetail"
        anchors.fill: parent
        z: 10
        active: false
        visible: gallery.detailOpen
        sourceComponent: GalleryDetail {
            detail: gallery.detail
            onClosed: gallery.closeDetail()
        }
        Connections {
            target: gallery
            function onDetailChanged() {
                if (gallery.detailOpen) detailLoader.active = true
            }
        }
    }
}
