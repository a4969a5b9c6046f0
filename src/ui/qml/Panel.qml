import QtQuick

// A card face with a soft drop shadow (an offset translucent copy of its shape). Children go
// on the face.
Item {
    id: panel

    property color color: Theme.card
    property color borderColor: Theme.line
    property int radius: Theme.radiusL
    property int shadowOffset: Theme.shadowOffset
    property int padding: Theme.spaceL
    default property alias content: face.data

    implicitWidth: face.childrenRect.width + 2 * padding
    implicitHeight: face.childrenRect.height + 2 * padding

    Rectangle {
        x: 0
        y: panel.shadowOffset
        width: parent.width
        height: parent.height
        radius: panel.radius
        color: Theme.shadow
    }
    Rectangle {
        anchors.fill: parent
        radius: panel.radius
        color: panel.color
        border.color: panel.borderColor
        border.width: Theme.borderWidth
    }
    Item {
        id: face
        anchors.fill: parent
        anchors.margins: panel.padding
    }
}
