import QtQuick
import QtQuick.Controls
import Tournel.Ui
import Tournel.Attribution

// One of the screen's views (ClientMap, AttributionTable, ClientsWithoutCoordsPanel,
// OperatorSummaryBar) loaded by name from this module, with the inputs it declares bound and
// its signals passed on. A view the program does not hold shows a plain placeholder.
Item {
    id: root

    /// The view's file name without ".qml".
    property string viewName
    property var viewState
    property string selectedClientId
    property string selectedOperatorId
    /// The placeholder's height when the view is missing (0: none).
    property real placeholderHeight: 0

    signal clientTapped(string clientId)
    signal cellTapped(string clientId, string operatorId)

    /// The program holds the view (see AttributionScreenContentState.hasView).
    property bool available: false

    implicitHeight: loader.item ? loader.item.implicitHeight : available ? 0 : placeholderHeight

    Loader {
        id: loader
        anchors.fill: parent
        active: root.available
        source: root.available ? "qrc:/qt/qml/Tournel/Attribution/" + root.viewName + ".qml" : ""
        onLoaded: {
            const view = item
            if ("state" in view)
                view.state = Qt.binding(() => root.viewState)
            if ("selectedClientId" in view)
                view.selectedClientId = Qt.binding(() => root.selectedClientId)
            if ("selectedOperatorId" in view)
                view.selectedOperatorId = Qt.binding(() => root.selectedOperatorId)
        }
    }
    Connections {
        target: loader.item
        ignoreUnknownSignals: true
        function onClientTapped(clientId) { root.clientTapped(clientId) }
        function onCellTapped(clientId, operatorId) { root.cellTapped(clientId, operatorId) }
    }

    Rectangle {
        anchors.fill: parent
        visible: !root.available && root.placeholderHeight > 0
        color: Theme.fieldFill
        border.color: Theme.divider
        Label {
            anchors.centerIn: parent
            text: root.viewName
            color: Theme.textSecondary
        }
    }
}
