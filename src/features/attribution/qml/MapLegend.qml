import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tournel.Ui

// The band above the client map: what the marker colours and the blue ring mean (wrapped when
// the width is short), and at the right the operator the map is filtered on.
Rectangle {
    id: root

    /// The filtered operator's name, "" when there is no filter or it names no known operator.
    property string filterName
    property color filterColor

    implicitHeight: row.implicitHeight + 2 * Theme.spacingS
    color: Theme.surface

    component Entry: Row {
        property color fill
        property color outline: "transparent"
        property alias text: caption.text
        spacing: 6
        Rectangle {
            anchors.verticalCenter: parent.verticalCenter
            width: 12
            height: 12
            radius: 6
            color: parent.fill
            border.color: parent.outline
            border.width: parent.outline.a > 0 ? 2 : 0
        }
        Label {
            id: caption
            anchors.verticalCenter: parent.verticalCenter
            font.pixelSize: Theme.fontSmall
        }
    }

    RowLayout {
        id: row
        anchors.fill: parent
        anchors.leftMargin: Theme.spacingM
        anchors.rightMargin: Theme.spacingM
        anchors.topMargin: Theme.spacingS
        anchors.bottomMargin: Theme.spacingS
        spacing: Theme.spacingM

        Flow {
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignVCenter
            spacing: Theme.spacingL
            Entry { fill: "#4CAF50"; text: qsTr("Assigned") }
            Entry { fill: "#FF9800"; text: qsTr("Other operator") }
            Entry { fill: "#F44336"; text: qsTr("Unassigned") }
            Entry { fill: Qt.rgba(0.129, 0.588, 0.953, 0.15); outline: "#2196F3"; text: qsTr("Same building") }
        }

        Rectangle {
            visible: root.filterName !== ""
            Layout.alignment: Qt.AlignVCenter | Qt.AlignRight
            implicitWidth: pill.implicitWidth + 2 * Theme.spacingM
            implicitHeight: pill.implicitHeight + Theme.spacingXs * 2
            radius: height / 2
            color: Qt.rgba(root.filterColor.r, root.filterColor.g, root.filterColor.b, 0.12)
            border.color: Qt.rgba(root.filterColor.r, root.filterColor.g, root.filterColor.b, 0.5)
            Row {
                id: pill
                anchors.centerIn: parent
                // The same text in both languages.
                Label {
                    text: "Filtré: "
                    font.pixelSize: Theme.fontSmall
                    color: root.filterColor
                }
                Label {
                    text: root.filterName
                    font.pixelSize: Theme.fontSmall
                    font.bold: true
                    color: root.filterColor
                }
            }
        }
    }
}
