import QtQuick
import Deskfish

// Says why the game cannot start, for a player who started it from the desktop menu and has
// no console to read. The texts come from the start-up logic; this only shows them and quits.
Window {
    id: window

    property string heading: ""
    property string detail: ""
    property string advice: ""
    property string buttonText: ""

    signal dismissed()

    // A card of 720 stage units across, scaled to the window like the game's own stage.
    readonly property int cardWidth: 720
    width: 540
    height: Math.round(540 * card.height / cardWidth)
    minimumWidth: 270
    minimumHeight: 180
    visible: true
    color: Theme.paper

    Item {
        id: card
        objectName: "startProblemCard"
        width: window.cardWidth
        height: column.implicitHeight + 2 * Theme.margin
        transformOrigin: Item.TopLeft
        scale: Math.min(window.width / width, window.height / height)
        x: Math.round((window.width - width * scale) / 2)
        y: Math.round((window.height - height * scale) / 2)
        focus: true

        Column {
            id: column
            x: Theme.margin
            y: Theme.margin
            width: parent.width - 2 * Theme.margin
            spacing: Theme.spaceM

            Text {
                objectName: "startProblemHeading"
                width: parent.width
                text: "⚠️ " + window.heading
                color: Theme.danger
                font.family: Theme.fontFamily
                font.pixelSize: Theme.fontHeading
                font.bold: true
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                Accessible.role: Accessible.Heading
                Accessible.name: window.heading
            }
            Text {
                objectName: "startProblemDetail"
                width: parent.width
                text: window.detail
                color: Theme.ink
                font.family: Theme.fontFamily
                font.pixelSize: Theme.fontBody
                // A path is shown as it is, and has no spaces to break at.
                textFormat: Text.PlainText
                wrapMode: Text.WrapAtWordBoundaryOrAnywhere
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
            Text {
                objectName: "startProblemAdvice"
                width: parent.width
                text: window.advice
                color: Theme.inkSoft
                font.family: Theme.fontFamily
                font.pixelSize: Theme.fontSmall
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
            Item {
                width: parent.width
                height: Theme.spaceS
            }
            AppButton {
                id: quitButton
                objectName: "startProblemButton"
                anchors.horizontalCenter: parent.horizontalCenter
                text: window.buttonText
                tone: Theme.danger
                onClicked: window.dismissed()
            }
        }

        Keys.onPressed: (event) => {
            const keys = [Qt.Key_Escape, Qt.Key_Back, Qt.Key_Return, Qt.Key_Enter, Qt.Key_Space]
            if (keys.indexOf(event.key) < 0)
                return
            event.accepted = true
            if (!event.isAutoRepeat)
                window.dismissed()
        }
    }
}
