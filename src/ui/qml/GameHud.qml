import QtQuick
import QtQuick.Layouts
import Deskfish

// The top band of the game screen: mode, day and clock, money, the four stat bars and the
// conditions line. Texts and their colours are the game logic's.
Item {
    id: band

    property var hud: ({})
    property real pulseScale: 1.04
    property color pulseRiseTint: "#FFE27A"
    property int pulseMs: 150
    property color pulseFallTint: "#FFB3B3"

    signal back()

    readonly property color bandColor: "#3D3344"
    readonly property color bandDeep: "#2E2634"

    implicitHeight: column.implicitHeight + Theme.spaceM + Theme.spaceM

    // The four bounded stats in HUD order: happiness, health, suspicion, stress.
    function stat(i: int): var {
        const stats = band.hud.stats || []
        return i < stats.length ? stats[i] : ({})
    }

    function pulse(stat: string, rise: bool) {
        const bars = { "money": money, "happiness": happiness, "health": health, "suspicion": suspicion, "stress": stress }
        const target = bars[stat]
        if (target)
            target.pulse(rise, band.pulseScale, band.pulseRiseTint, band.pulseFallTint, band.pulseMs)
    }

    // The band with rounded lower corners and a soft shadow under it.
    Rectangle {
        y: Theme.shadowOffset
        width: parent.width
        height: parent.height
        radius: Theme.radiusL
        color: Theme.shadow
    }
    Rectangle {
        anchors.fill: parent
        radius: Theme.radiusL
        color: band.bandColor
        Rectangle {
            width: parent.width
            height: parent.radius
            color: parent.color
        }
    }

    ColumnLayout {
        id: column
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.leftMargin: Theme.margin
        anchors.rightMargin: Theme.margin
        anchors.topMargin: Theme.spaceM
        spacing: Theme.spaceS

        // Plain anchors, not a RowLayout: the label arrives after the first layout, and the
        // layout kept the pill at its empty width (a circle over the label's first characters).
        Item {
            id: topRow
            Layout.fillWidth: true
            implicitHeight: Math.max(modePill.height, backButton.height)
            Rectangle {
                id: modePill
                anchors.left: parent.left
                anchors.verticalCenter: parent.verticalCenter
                width: Math.min(modeMetrics.advanceWidth + 2 * Theme.spaceM,
                                Math.max(0, topRow.width - backButton.width - Theme.spaceM))
                height: modeText.implicitHeight + Theme.spaceS
                radius: height / 2
                color: "#4A3F52"
                border.color: "#806A4A"
                border.width: Theme.borderWidth
                TextMetrics {
                    id: modeMetrics
                    font: modeText.font
                    text: modeText.text
                }
                Text {
                    id: modeText
                    objectName: "hudMode"
                    x: Theme.spaceM
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width - 2 * Theme.spaceM
                    elide: Text.ElideRight
                    text: band.hud.modeText || ""
                    color: Theme.sunny
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.fontSmall
                    font.bold: true
                }
            }
            KeyFocusItem {
                id: backButton
                objectName: "backButton"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                implicitWidth: backText.implicitWidth + 2 * Theme.spaceM
                implicitHeight: 48
                onActivated: band.back()
                Accessible.role: Accessible.Button
                Accessible.name: "回菜单"
                Accessible.description: "回到主菜单，本日进度不保存"
                Accessible.onPressAction: band.back()
                Rectangle {
                    anchors.fill: parent
                    radius: height / 2
                    color: backMouse.pressed || backButton.keyDown ? band.bandDeep
                                                                  : (backMouse.containsMouse ? "#4E4357" : "transparent")
                    border.color: "#6A5E73"
                    border.width: Theme.borderWidth
                }
                Text {
                    id: backText
                    anchors.centerIn: parent
                    text: "↩ 回菜单"
                    color: "#FFFFFF"
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.fontSmall
                }
                MouseArea {
                    id: backMouse
                    anchors.fill: parent
                    hoverEnabled: true
                    cursorShape: Qt.PointingHandCursor
                    onPressed: backButton.focusByPointer()
                    onClicked: band.back()
                }
                FocusRing { targetRadius: backButton.height / 2 }
            }
        }

        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.spaceM
            Text {
                objectName: "hudDay"
                Layout.fillWidth: true
                text: band.hud.dayText || ""
                color: "#FFFFFF"
                font.family: Theme.fontFamily
                font.pixelSize: Theme.fontHeading
                font.bold: true
                elide: Text.ElideRight
            }
            Rectangle {
                implicitWidth: clockText.implicitWidth + 2 * Theme.spaceM
                implicitHeight: clockText.implicitHeight + Theme.spaceS
                radius: Theme.radiusS
                color: band.bandDeep
                border.color: Theme.sunny
                border.width: Theme.borderWidth
                Text {
                    id: clockText
                    objectName: "hudClock"
                    anchors.centerIn: parent
                    text: "🕘 " + (band.hud.clockText || "")
                    color: Theme.sunny
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.fontLarge
                    font.bold: true
                }
            }
        }

        // Money, and the boss's catches against the mode's limit beside it.
        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.spaceM
            StatBar {
                id: money
                objectName: "hudMoney"
                Layout.fillWidth: true
                showBar: false
                stat: band.hud.money || ({})
                text: "💰 " + (stat.text || "")
            }
            Rectangle {
                objectName: "hudCatches"
                visible: (band.hud.catchesText || "").length > 0
                implicitWidth: catchesText.implicitWidth + 2 * Theme.spaceS
                implicitHeight: catchesText.implicitHeight + Theme.spaceXs
                radius: height / 2
                color: band.hud.catchesDanger ? Theme.danger : band.bandDeep
                border.color: band.hud.catchesDanger ? Theme.danger : "#6A5E73"
                border.width: Theme.borderWidth
                Accessible.role: Accessible.StaticText
                Accessible.name: catchesText.text
                Text {
                    id: catchesText
                    objectName: "hudCatchesText"
                    anchors.centerIn: parent
                    text: "👀 " + (band.hud.catchesText || "")
                    // On the danger fill the danger ink would vanish: white there.
                    color: band.hud.catchesDanger ? Theme.textOnAccent : (band.hud.catchesColour || "#FFFFFF")
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.fontSmall
                    font.bold: band.hud.catchesDanger || false
                }
            }
        }

        GridLayout {
            Layout.fillWidth: true
            columns: 2
            columnSpacing: Theme.spaceL
            rowSpacing: Theme.spaceS
            StatBar { id: happiness; objectName: "hudStat_happiness"; Layout.fillWidth: true; Layout.preferredWidth: 1; stat: band.stat(0) }
            StatBar { id: health; objectName: "hudStat_health"; Layout.fillWidth: true; Layout.preferredWidth: 1; stat: band.stat(1) }
            StatBar { id: suspicion; objectName: "hudStat_suspicion"; Layout.fillWidth: true; Layout.preferredWidth: 1; stat: band.stat(2) }
            StatBar { id: stress; objectName: "hudStat_stress"; Layout.fillWidth: true; Layout.preferredWidth: 1; stat: band.stat(3) }
        }

        Rectangle {
            Layout.fillWidth: true
            implicitHeight: statesText.implicitHeight + Theme.spaceM
            radius: Theme.radiusS
            color: band.bandDeep
            Rectangle {
                width: 8
                height: parent.height
                radius: 4
                color: band.hud.statesAccent || "#5E6E86"
            }
            Text {
                id: statesText
                objectName: "hudStates"
                x: Theme.spaceM + 4
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - x - Theme.spaceM
                text: band.hud.statesText || ""
                // One line, so the band keeps its height: a long list of conditions shrinks
                // to fit, and only past the smallest size is it cut (read whole by a screen
                // reader).
                height: Theme.fontSmall + Theme.spaceXs
                verticalAlignment: Text.AlignVCenter
                fontSizeMode: Text.HorizontalFit
                minimumPixelSize: Theme.fontTiny - 3
                elide: Text.ElideRight
                color: band.hud.statesColour || "#9FB0C8"
                font.family: Theme.fontFamily
                font.pixelSize: Theme.fontSmall
                font.bold: band.hud.statesHighlighted || false
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
        }

        // What the next lost check would cost, on a row of its own: it is the one line that
        // must never be cut or summed up.
        HudChip {
            id: warningChip
            objectName: "hudWarning"
            visible: text.length > 0
            text: band.hud.warningText || ""
            fill: Theme.danger
            ink: Theme.textOnAccent
            bold: true
        }

        // What protects the player today: the first day's grace and the buffs in force, on
        // one row. Buffs that do not fit are summed up in a last chip ("+2"), so the band
        // never grows past two rows of chips and the cards under it stay on screen however
        // many the player holds.
        Item {
            id: chips
            objectName: "hudChips"
            Layout.fillWidth: true
            implicitHeight: chipRow.height
            visible: (band.hud.graceText || "").length > 0 || buffs.length > 0

            readonly property var buffs: band.hud.buffs || []
            // How many buff chips fit after the grace, leaving room for the summary chip when
            // some do not.
            readonly property int shownBuffs: {
                let used = graceChip.visible ? graceChip.naturalWidth + chipRow.spacing : 0
                const count = buffChips.count
                for (let i = 0; i < count; ++i) {
                    const chip = buffChips.itemAt(i)
                    if (!chip)
                        return i
                    const left = count - i - 1
                    const reserve = left > 0 ? chipRow.spacing + moreMetrics.advanceWidth + 2 * Theme.spaceS : 0
                    if (used + chip.naturalWidth + reserve > chips.width)
                        return i
                    used += chip.naturalWidth + chipRow.spacing
                }
                return count
            }
            TextMetrics {
                id: moreMetrics
                font.family: Theme.fontFamily
                font.pixelSize: Theme.fontTiny
                text: "+" + chips.buffs.length
            }

            Row {
                id: chipRow
                spacing: Theme.spaceXs
                HudChip {
                    id: graceChip
                    objectName: "hudGrace"
                    visible: (band.hud.graceText || "").length > 0
                    text: "🛡 " + (band.hud.graceText || "")
                    fill: "#2F5E45"
                    ink: "#C9F2D6"
                }
                Repeater {
                    id: buffChips
                    model: chips.buffs
                    delegate: HudChip {
                        required property var modelData
                        required property int index
                        objectName: "hudBuff" + index
                        visible: index < chips.shownBuffs
                        text: "✨ " + modelData.name + " · " + modelData.days
                        fill: "#34405E"
                        ink: "#D6E2FF"
                    }
                }
                // The buffs that did not fit: their number, and all of them for a screen
                // reader.
                HudChip {
                    objectName: "hudBuffMore"
                    readonly property string spokenBuffs: chips.buffs.slice(chips.shownBuffs)
                                                          .map(buff => buff.name + " " + buff.days).join("，")
                    visible: chips.shownBuffs < chips.buffs.length
                    text: "+" + (chips.buffs.length - chips.shownBuffs)
                    fill: "#34405E"
                    ink: "#D6E2FF"
                    Accessible.name: "另有 " + (chips.buffs.length - chips.shownBuffs) + " 项：" + spokenBuffs
                }
            }
        }
    }

    // One short line on a rounded fill, cut short if it is wider than the band.
    component HudChip: Rectangle {
        property alias text: chipText.text
        property color fill
        property color ink
        property bool bold: false
        readonly property real naturalWidth: chipText.implicitWidth + 2 * Theme.spaceS
        implicitWidth: Math.min(naturalWidth, column.width)
        implicitHeight: chipText.height + Theme.spaceXs * 2
        radius: Theme.radiusS
        color: fill
        Accessible.role: Accessible.StaticText
        Accessible.name: chipText.text
        Text {
            id: chipText
            x: Theme.spaceS
            anchors.verticalCenter: parent.verticalCenter
            width: Math.min(implicitWidth, column.width - 2 * Theme.spaceS)
            elide: Text.ElideRight
            color: parent.ink
            font.family: Theme.fontFamily
            font.pixelSize: Theme.fontTiny
            font.bold: parent.bold
        }
    }
}
