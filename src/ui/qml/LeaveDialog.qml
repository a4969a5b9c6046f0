import QtQuick
import QtQuick.Layouts
import Deskfish

// Asked before leaving a day whose progress the save does not hold. Enter leaves (after the
// guard time), Escape and 继续摸鱼 stay. A focus layer, so keys stay inside it while it shows.
FocusLayer {
    id: dialog
    defaultFocus: leaveButton

    // title, text, stay, leave
    property var texts: ({})
    readonly property bool accepting: guard.open

    signal stay()
    signal leave()

    function tryLeave() {
        if (guard.pass())
            dialog.leave()
    }
    AcceptGuard {
        id: guard
        watching: dialog.visible
    }

    Rectangle {
        anchors.fill: parent
        color: Theme.scrim
        MouseArea { anchors.fill: parent; hoverEnabled: true }
    }

    Panel {
        anchors.centerIn: parent
        width: parent.width - 2 * Theme.margin
        height: column.implicitHeight + 2 * padding
        padding: Theme.spaceXl

        ColumnLayout {
            id: column
            width: parent.width
            spacing: Theme.spaceL

            Text {
                objectName: "leaveTitle"
                Layout.fillWidth: true
                text: dialog.texts.title || ""
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
                color: Theme.ink
                font.family: Theme.fontFamily
                font.pixelSize: Theme.fontTitle
                font.bold: true
            }
            Text {
                objectName: "leaveText"
                Layout.fillWidth: true
                text: dialog.texts.text || ""
                wrapMode: Text.WordWrap
                lineHeight: 1.15
                color: Theme.danger
                font.family: Theme.fontFamily
                font.pixelSize: Theme.fontBody
                font.bold: true
            }
            AppButton {
                objectName: "leaveStayButton"
                Layout.alignment: Qt.AlignHCenter
                Layout.preferredWidth: 400
                text: dialog.texts.stay || ""
                onClicked: dialog.stay()
            }
            AppButton {
                id: leaveButton
                objectName: "leaveButton"
                Layout.alignment: Qt.AlignHCenter
                Layout.preferredWidth: 400
                quiet: true
                text: dialog.texts.leave || ""
                onClicked: dialog.tryLeave()
            }
        }
    }
}
