import QtQuick
import QtQuick.Layouts
import Deskfish

// The weekend over the game screen: the week's review in five pills, four choices in a
// two-column grid, then a full-screen result page. There is no way out but a choice. Give
// `logic` to the game screen's model as its weekend point. A modal layer for the keyboard:
// the focus starts on the first card, 1 to 4 press the cards.
FocusLayer {
    id: root
    objectName: "weekendScreen"

    property ScreenRouter router
    readonly property alias logic: weekendLogic
    readonly property var page: weekendLogic.page
    readonly property var result: weekendLogic.result
    // The picture on the result page; a choice whose picture does not load keeps the last one.
    property url shownPicture: ""

    visible: weekendLogic.shown
    z: 60
    defaultFocus: cardRepeater.count > 0 ? cardRepeater.itemAt(0) : null
    onVisibleChanged: if (visible) ScreenReader.announce((root.page.title || "") + "\n" + (root.page.subtitle || ""))

    Keys.onPressed: (event) => {
        const n = event.key - Qt.Key_1
        if (n < 0 || n >= cardRepeater.count)
            return
        event.accepted = true
        if (event.isAutoRepeat || weekendLogic.resultShown)
            return
        const card = cardRepeater.itemAt(n)
        if (card.selectable && pageGuard.pass())
            weekendLogic.pressCard(n)
        else
            ScreenReader.announce(card.card.hint || "")
    }

    WeekendScreenModel {
        id: weekendLogic
        router: root.router
        onScrollToTop: list.contentY = 0
    }

    // Escape / back do nothing here, but nothing behind the weekend gets them either.
    function cancel(): bool { return weekendLogic.cancel() }
    // Enter that no card or button took leaves the result page.
    function accept(): bool {
        if (!weekendLogic.shown)
            return false
        if (weekendLogic.resultShown)
            root.tryNextWeek()
        return true
    }
    // The result page ignores accepts for a moment after it shows: the key that chose the
    // weekend must not also start the next week.
    function tryNextWeek() {
        if (resultGuard.pass())
            weekendLogic.nextWeek()
    }
    // The choices too wait a moment after the page opens, so a stray key chooses nothing.
    AcceptGuard {
        id: pageGuard
        watching: weekendLogic.shown
    }
    readonly property bool accepting: !weekendLogic.shown
                                      || (weekendLogic.resultShown ? resultGuard.open : pageGuard.open)
    AcceptGuard {
        id: resultGuard
        watching: weekendLogic.resultShown
    }

    Image {
        id: probe
        visible: false
        source: weekendLogic.resultShown ? root.result.imageUrl || "" : ""
        // The size the picture is shown at, so both share one decoded image.
        sourceSize: weekendPicture.sourceSize
        onStatusChanged: if (status === Image.Ready) root.shownPicture = source
    }

    // A late-morning sky: the weekend is lighter than the shop's night.
    Rectangle {
        anchors.fill: parent
        gradient: Gradient {
            GradientStop { position: 0.0; color: "#1b2550" }
            GradientStop { position: 0.6; color: "#243266" }
            GradientStop { position: 1.0; color: "#3a3566" }
        }
    }
    // A few gold sparkles: it is the weekend.
    Repeater {
        model: 14
        delegate: Text {
            required property int index
            x: (index * 211 + 30) % (root.width - 40)
            y: (index * 157 + 20) % (root.height - 40)
            text: "✦"
            color: "#ffd65c"
            opacity: 0.10 + (index % 4) * 0.05
            font.pixelSize: 18 + (index * 5) % 22
        }
    }

    MouseArea { anchors.fill: parent; hoverEnabled: true; acceptedButtons: Qt.AllButtons }

    Flickable {
        id: list
        anchors.fill: parent
        contentWidth: width
        contentHeight: column.implicitHeight + 2 * Theme.spaceXl
        boundsBehavior: Flickable.StopAtBounds
        interactive: contentHeight > height
        clip: true

        ColumnLayout {
            id: column
            x: Theme.spaceL
            // Centred when it fits, from the top when it scrolls.
            y: Math.max(Theme.spaceXl, (list.height - implicitHeight) / 2)
            width: list.width - 2 * Theme.spaceL
            spacing: Theme.spaceM

            Text {
                Layout.alignment: Qt.AlignHCenter
                objectName: "weekendTitle"
                text: root.page.title || ""
                color: root.page.titleColor || "white"
                font.family: Theme.fontFamily
                font.pixelSize: Theme.fontHeading + 4
                font.bold: true
            }
            Text {
                Layout.alignment: Qt.AlignHCenter
                text: root.page.subtitle || ""
                color: root.page.subtitleColor || "white"
                font.family: Theme.fontFamily
                font.pixelSize: Theme.fontBody
            }

            // Status card: the week in five numbers.
            Item {
                Layout.fillWidth: true
                Layout.topMargin: Theme.spaceS
                implicitHeight: pills.implicitHeight + 2 * Theme.spaceM
                Rectangle {
                    anchors.fill: parent
                    radius: Theme.radiusM
                    color: "#b3141b38"
                    border.color: "#44548a"
                    border.width: 2
                }
                RowLayout {
                    id: pills
                    anchors.centerIn: parent
                    width: parent.width - 2 * Theme.spaceM
                    spacing: Theme.spaceS
                    Repeater {
                        model: root.page.pills || []
                        delegate: Rectangle {
                            required property var modelData
                            required property int index
                            objectName: "weekendPill" + index
                            Layout.fillWidth: true
                            Layout.preferredWidth: 1
                            implicitHeight: pill.implicitHeight + 2 * Theme.spaceS
                            radius: Theme.radiusS + 4
                            color: modelData.danger ? "#40e0474c" : "#1fffffff"
                            border.color: modelData.danger ? "#c0fb7a6b" : "#30ffffff"
                            border.width: 2
                            ColumnLayout {
                                id: pill
                                anchors.centerIn: parent
                                spacing: 2
                                Text {
                                    Layout.alignment: Qt.AlignHCenter
                                    text: modelData.icon
                                    font.family: Theme.emojiFamily
                                    font.pixelSize: 30
                                }
                                Text {
                                    Layout.alignment: Qt.AlignHCenter
                                    text: modelData.value
                                    color: modelData.valueColor
                                    font.family: Theme.fontFamily
                                    font.pixelSize: Theme.fontLarge
                                    font.bold: true
                                }
                                Text {
                                    Layout.alignment: Qt.AlignHCenter
                                    text: modelData.label
                                    color: root.page.labelColor || "white"
                                    font.family: Theme.fontFamily
                                    font.pixelSize: Theme.fontTiny
                                }
                            }
                        }
                    }
                }
            }

            Text {
                Layout.alignment: Qt.AlignHCenter
                Layout.topMargin: Theme.spaceS
                text: root.page.sectionTitle || ""
                color: root.page.goldColor || "gold"
                font.family: Theme.fontFamily
                font.pixelSize: Theme.fontLarge
                font.bold: true
            }

            GridLayout {
                id: grid
                Layout.fillWidth: true
                columns: 2
                columnSpacing: Theme.spaceM
                rowSpacing: Theme.spaceM
                Repeater {
                    id: cardRepeater
                    model: root.page.cards || []
                    delegate: OptionCard {
                        required property var modelData
                        required property int index
                        objectName: "weekendCard" + index
                        number: index + 1
                        Layout.fillWidth: true
                        Layout.fillHeight: true
                        Layout.preferredWidth: (grid.width - grid.columnSpacing) / 2
                        Layout.minimumHeight: implicitHeight
                        card: modelData
                        onPressed: if (pageGuard.pass()) weekendLogic.pressCard(index)
                    }
                }
            }
        }
    }

    // The result page: a near-opaque dark blue layer with the outcome centred on it.
    FocusLayer {
        id: resultLayer
        objectName: "weekendResult"
        anchors.fill: parent
        visible: weekendLogic.resultShown
        defaultFocus: nextButton
        onVisibleChanged: {
            if (!visible)
                return
            reveal.restart()
            ScreenReader.announce([root.result.title || "", root.result.statsLine || "", root.result.lastingLine || ""].join("\n"))
        }

        Rectangle {
            anchors.fill: parent
            color: "#f70b1130"
        }
        MouseArea { anchors.fill: parent; hoverEnabled: true; acceptedButtons: Qt.AllButtons }

        // The outcome sits on a solid sheet: nothing of the cards below shows through its text.
        Rectangle {
            objectName: "weekendResultSheet"
            x: resultColumn.x - Theme.spaceM
            y: resultColumn.y - Theme.spaceM
            width: resultColumn.width + 2 * Theme.spaceM
            height: resultColumn.height + 2 * Theme.spaceM
            radius: Theme.radiusL
            color: "#111a3e"
            border.width: 1
            border.color: "#2a3a6e"
            opacity: resultColumn.opacity
        }

        ColumnLayout {
            id: resultColumn
            anchors.verticalCenter: parent.verticalCenter
            x: Theme.margin
            width: parent.width - 2 * Theme.margin
            spacing: Theme.spaceM

            Item {
                Layout.fillWidth: true
                implicitHeight: 304
                Rectangle {
                    x: 0
                    y: Theme.shadowOffset
                    width: parent.width
                    height: parent.height
                    radius: Theme.radiusM
                    color: "#66000000"
                }
                Rectangle {
                    anchors.fill: parent
                    radius: Theme.radiusM
                    color: "#1a2348"
                }
                Image {
                    id: weekendPicture
                    objectName: "weekendPicture"
                    anchors.fill: parent
                    anchors.margins: 4
                    source: root.shownPicture
                    sourceSize: Qt.size(Math.ceil(width * Theme.pictureScale), Math.ceil(height * Theme.pictureScale))
                    fillMode: Image.PreserveAspectCrop
                    clip: true
                }
                Rectangle {
                    anchors.fill: parent
                    radius: Theme.radiusM
                    color: "transparent"
                    border.color: "#5a6a9a"
                    border.width: 3
                }
            }
            Text {
                Layout.alignment: Qt.AlignHCenter
                Layout.topMargin: Theme.spaceS
                objectName: "weekendResultTitle"
                text: root.result.title || ""
                color: root.result.titleColor || "white"
                font.family: Theme.fontFamily
                font.pixelSize: Theme.fontTitle
                font.bold: true
            }
            Text {
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                text: root.result.flavor || ""
                color: root.result.flavorColor || "white"
                font.family: Theme.fontFamily
                font.pixelSize: Theme.fontSmall + 2
                lineHeight: 1.2
                wrapMode: Text.WordWrap
            }
            Text {
                Layout.fillWidth: true
                objectName: "weekendStatsLine"
                horizontalAlignment: Text.AlignHCenter
                text: root.result.statsLine || ""
                textFormat: Text.StyledText
                visible: text.length > 0
                color: root.result.statsColor || "white"
                font.family: Theme.fontFamily
                font.pixelSize: Theme.fontLarge
                font.bold: true
                wrapMode: Text.WordWrap
            }
            Text {
                Layout.fillWidth: true
                objectName: "weekendLastingLine"
                horizontalAlignment: Text.AlignHCenter
                text: root.result.lastingLine || ""
                textFormat: Text.StyledText
                visible: text.length > 0
                color: root.result.goldColor || "gold"
                font.family: Theme.fontFamily
                font.pixelSize: Theme.fontBody
                wrapMode: Text.WordWrap
            }
            AppButton {
                id: nextButton
                objectName: "weekendNextButton"
                description: [root.result.title || "", root.result.flavor || "", root.result.statsLine || "",
                              root.result.lastingLine || ""].filter(part => part.length > 0).join("。")
                Layout.alignment: Qt.AlignHCenter
                Layout.topMargin: Theme.spaceL
                Layout.preferredWidth: 420
                text: root.result.buttonText || ""
                onClicked: root.tryNextWeek()
            }
        }
        NumberAnimation {
            id: reveal
            target: resultColumn
            property: "opacity"
            from: 0
            to: 1
            duration: Theme.motion(Theme.durationSlow)
            easing.type: Easing.OutCubic
        }
    }
}
