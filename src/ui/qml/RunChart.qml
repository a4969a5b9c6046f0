import QtQuick
import QtQuick.Layouts
import Deskfish

// A small line chart of the run: money on its own scale, the four 0-100 stats on a shared
// one, with a legend. `points` are maps with money, happiness, health, suspicion, stress.
Item {
    id: chart

    property var points: []
    property int moneyMax: 1

    readonly property var series: [
        { key: "money", label: "金钱", color: Theme.money },
        { key: "happiness", label: "快乐", color: Theme.happiness },
        { key: "health", label: "健康", color: Theme.health },
        { key: "suspicion", label: "警觉度", color: Theme.suspicion },
        { key: "stress", label: "压力", color: Theme.stress }
    ]

    implicitHeight: legend.implicitHeight + Theme.spaceS + 180

    onPointsChanged: canvas.requestPaint()
    onMoneyMaxChanged: canvas.requestPaint()

    Flow {
        id: legend
        width: parent.width
        spacing: Theme.spaceM
        Repeater {
            model: chart.series
            delegate: Row {
                required property var modelData
                spacing: Theme.spaceXs
                Rectangle {
                    anchors.verticalCenter: parent.verticalCenter
                    width: 22
                    height: 6
                    radius: 3
                    color: modelData.color
                }
                Text {
                    text: modelData.label
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.fontTiny
                    color: "#C9CDDD"
                }
            }
        }
    }

    Canvas {
        id: canvas
        objectName: "runChartCanvas"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: legend.bottom
        anchors.topMargin: Theme.spaceS
        anchors.bottom: parent.bottom
        renderStrategy: Canvas.Cooperative

        onPaint: {
            const ctx = getContext("2d")
            ctx.reset()
            const w = width, h = height
            const pad = 6
            // Guide lines at 0, 50 and 100.
            ctx.strokeStyle = "rgba(255,255,255,0.12)"
            ctx.lineWidth = 1
            for (let i = 0; i <= 2; ++i) {
                const y = pad + (h - 2 * pad) * i / 2
                ctx.beginPath(); ctx.moveTo(0, y); ctx.lineTo(w, y); ctx.stroke()
            }
            const pts = chart.points
            if (!pts || pts.length === 0)
                return
            const n = pts.length
            const xOf = (i) => n === 1 ? w / 2 : pad + (w - 2 * pad) * i / (n - 1)
            for (const s of chart.series) {
                const top = s.key === "money" ? Math.max(1, chart.moneyMax) : 100
                const yOf = (v) => h - pad - (h - 2 * pad) * Math.max(0, Math.min(1, v / top))
                ctx.strokeStyle = s.color
                ctx.lineWidth = s.key === "money" ? 4 : 3
                ctx.lineJoin = "round"
                ctx.beginPath()
                for (let i = 0; i < n; ++i) {
                    const x = xOf(i), y = yOf(pts[i][s.key])
                    if (i === 0) ctx.moveTo(x, y); else ctx.lineTo(x, y)
                }
                ctx.stroke()
                // The end value as a dot.
                ctx.fillStyle = s.color
                ctx.beginPath()
                ctx.arc(xOf(n - 1), yOf(pts[n - 1][s.key]), 5, 0, 2 * Math.PI)
                ctx.fill()
            }
        }
    }
}
