import QtQuick
import QtQuick.Layouts
import Deskfish

// The run summary: final stats with their text bars and a chart of the run, what the player
// did most and a one-line verdict, the run's best achievements, and the way back or home.
// The page keys scroll the summary; the arrows and Tab go between the two buttons.
FocusLayer {
    id: root
    objectName: "endingScreen"

    required property ScreenRouter router
    defaultFocus: backButton
    Keys.onPressed: (event) => {
        if (event.key === Qt.Key_PageUp || event.key === Qt.Key_PageDown
                || event.key === Qt.Key_Home || event.key === Qt.Key_End)
            event.accepted = KeyboardFocus.scroll(scroller, event.key)
    }

    // As on the ending card: the key that opened the summary, pressed twice, does not close it.
    function cancel() { if (guard.pass()) summary.cancel() }
    function accept() { if (guard.pass()) summary.back() }
    readonly property bool accepting: guard.open
    AcceptGuard {
        id: guard
        watching: root.visible
    }

    EndingScreenModel {
        id: summary
        router: root.router
    }

    readonly property var s: summary.summary
    readonly property color faint: "#A9AFC6"
    readonly property color body: "#E6E8F2"
    readonly property color panelFace: "#2A2940"
    readonly property color panelLine: "#3D3B58"

    EndingBackdrop {
        anchors.fill: parent
        router: root.router
        tint: Theme.rarityColor(root.s.rarity || "normal")
    }

    // Top bar: back, heading.
    Item {
        id: topBar
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        height: 120
        AppButton {
            id: backButton
            objectName: "backButton"
            anchors.left: parent.left
            anchors.leftMargin: Theme.margin - 8
            anchors.verticalCenter: parent.verticalCenter
            width: 168
            height: 76
            quiet: true
            text: "返回"
            emoji: "◀"
            onClicked: if (guard.pass()) summary.back()
        }
        Text {
            objectName: "summaryHeading"
            anchors.centerIn: parent
            text: root.s.heading || ""
            font.family: Theme.fontFamily
            font.pixelSize: Theme.fontHeading
            font.bold: true
            color: root.body
        }
    }

    Flickable {
        id: scroller
        objectName: "summaryScroller"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: topBar.bottom
        anchors.bottom: bottomBar.top
        contentWidth: width
        contentHeight: column.implicitHeight + Theme.spaceL
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        ColumnLayout {
            id: column
            x: Theme.margin
            width: scroller.width - 2 * Theme.margin
            spacing: Theme.spaceM

            Text {
                objectName: "summaryTitle"
                Layout.fillWidth: true
                text: root.s.title || ""
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
                font.family: Theme.fontFamily
                font.pixelSize: Theme.fontLarge + 4
                font.bold: true
                color: root.s.rarity === "legendary" ? "#FFE073" : root.s.rarity === "game_over" ? "#FA8C80" : "#C7EBFF"
            }
            Text {
                objectName: "daysLine"
                Layout.fillWidth: true
                Layout.topMargin: -Theme.spaceS
                text: root.s.daysLine || ""
                horizontalAlignment: Text.AlignHCenter
                font.family: Theme.fontFamily
                font.pixelSize: Theme.fontSmall
                color: root.faint
            }

            // Stats.
            DarkPanel {
                Layout.fillWidth: true
                contentHeight: statsColumn.implicitHeight
                ColumnLayout {
                    id: statsColumn
                    width: parent.width
                    spacing: Theme.spaceXs
                    Text {
                        objectName: "moneyLine"
                        text: "💰 " + (root.s.moneyLine || "")
                        font.family: Theme.fontFamily
                        font.pixelSize: Theme.fontBody
                        font.bold: true
                        color: "#FFD36B"
                    }
                    Repeater {
                        model: summary.stats
                        delegate: RowLayout {
                            required property var modelData
                            required property int index
                            Layout.fillWidth: true
                            spacing: Theme.spaceS
                            Text {
                                objectName: "statText" + index
                                Layout.preferredWidth: 300
                                text: modelData.text
                                color: modelData.color
                                font.family: Theme.fontFamily
                                font.pixelSize: Theme.fontSmall + 1
                            }
                            Text {
                                objectName: "statBar" + index
                                Layout.fillWidth: true
                                text: modelData.bar
                                color: modelData.color
                                font.family: Theme.fontFamily
                                font.pixelSize: Theme.fontSmall
                                horizontalAlignment: Text.AlignRight
                            }
                        }
                    }
                }
            }

            // The run's chart.
            DarkPanel {
                Layout.fillWidth: true
                contentHeight: chartTitle.implicitHeight + Theme.spaceS + runChart.implicitHeight
                Text {
                    id: chartTitle
                    text: "📈 这一局的起伏"
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.fontSmall
                    font.bold: true
                    color: root.body
                }
                RunChart {
                    id: runChart
                    objectName: "runChart"
                    anchors.top: chartTitle.bottom
                    anchors.topMargin: Theme.spaceS
                    width: parent.width
                    height: implicitHeight
                    points: summary.chart
                    moneyMax: summary.chartMoneyMax
                }
            }

            // Performance and verdict.
            DarkPanel {
                Layout.fillWidth: true
                contentHeight: perfColumn.implicitHeight
                ColumnLayout {
                    id: perfColumn
                    width: parent.width
                    spacing: Theme.spaceS
                    Text {
                        objectName: "performance"
                        Layout.fillWidth: true
                        text: root.s.performance || ""
                        wrapMode: Text.WordWrap
                        lineHeight: 1.2
                        font.family: Theme.fontFamily
                        font.pixelSize: Theme.fontSmall + 1
                        color: root.body
                    }
                    Text {
                        objectName: "verdict"
                        Layout.fillWidth: true
                        visible: text.length > 0
                        text: root.s.verdict || ""
                        wrapMode: Text.WordWrap
                        font.family: Theme.fontFamily
                        font.pixelSize: Theme.fontBody
                        font.bold: true
                        color: "#FFE9B8"
                    }
                }
            }

            // Highlights.
            Text {
                objectName: "highlightsHeading"
                visible: root.s.highlightsVisible || false
                text: "🏅 本局高光"
                font.family: Theme.fontFamily
                font.pixelSize: Theme.fontBody
                font.bold: true
                color: root.body
            }
            Repeater {
                model: summary.highlights
                delegate: DarkPanel {
                    required property var modelData
                    required property int index
                    objectName: "highlight" + index
                    Layout.fillWidth: true
                    contentHeight: Math.max(thumb.visible ? thumb.height : 0, hlText.implicitHeight)
                    borderColor: Qt.rgba(modelData.color.r, modelData.color.g, modelData.color.b, 0.55)
                    Rectangle {
                        id: thumb
                        visible: modelData.image.toString().length > 0
                        // The tile's own shape, so the crop keeps the whole centrepiece.
                        width: 96
                        height: 90
                        radius: Theme.radiusS
                        color: "#1D1C2C"
                        clip: true
                        Image {
                            anchors.fill: parent
                            source: modelData.image
                            sourceSize: Qt.size(Math.ceil(width * Theme.pictureScale), Math.ceil(height * Theme.pictureScale))
                            fillMode: Image.PreserveAspectCrop
                            asynchronous: true
                        }
                    }
                    // The title line, then the description as one indented block, so a
                    // description that wraps keeps its indent on every line.
                    Column {
                        id: hlText
                        anchors.left: thumb.visible ? thumb.right : parent.left
                        anchors.leftMargin: thumb.visible ? Theme.spaceM : 0
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: Theme.spaceXs
                        Text {
                            objectName: "highlightText" + index
                            width: parent.width
                            text: modelData.heading
                            color: modelData.color
                            wrapMode: Text.WordWrap
                            font.family: Theme.fontFamily
                            font.pixelSize: Theme.fontSmall
                            font.bold: true
                        }
                        Text {
                            objectName: "highlightDetail" + index
                            width: parent.width
                            leftPadding: Theme.spaceL
                            visible: text.length > 0
                            text: modelData.detail
                            color: modelData.color
                            wrapMode: Text.WordWrap
                            lineHeight: 1.15
                            font.family: Theme.fontFamily
                            font.pixelSize: Theme.fontSmall
                        }
                    }
                }
            }
            Text {
                objectName: "countLine"
                Layout.fillWidth: true
                text: root.s.countLine || ""
                wrapMode: Text.WordWrap
                font.family: Theme.fontFamily
                font.pixelSize: Theme.fontTiny
                color: root.faint
            }
        }
    }

    Item {
        id: bottomBar
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: Theme.buttonHeight + 2 * Theme.spaceM
        // The list scrolls away under a band of its own, not under a bare button.
        Rectangle {
            anchors.fill: parent
            gradient: Gradient {
                GradientStop { position: 0.0; color: "#00171A26" }
                GradientStop { position: 0.3; color: "#F0171A26" }
                GradientStop { position: 1.0; color: "#FF171A26" }
            }
        }
        AppButton {
            objectName: "mainMenuButton"
            anchors.centerIn: parent
            width: 420
            text: "回到主菜单"
            emoji: "🏠"
            onClicked: if (guard.pass()) summary.mainMenu()
        }
    }

    // A rounded dark card for the summary's blocks.
    component DarkPanel: Rectangle {
        property int contentHeight: 0
        default property alias content: inner.data
        property color borderColor: root.panelLine
        implicitHeight: contentHeight + 2 * Theme.spaceM
        radius: Theme.radiusM
        color: root.panelFace
        border.width: Theme.borderWidth
        border.color: borderColor
        Item {
            id: inner
            anchors.fill: parent
            anchors.margins: Theme.spaceM
        }
    }
}
