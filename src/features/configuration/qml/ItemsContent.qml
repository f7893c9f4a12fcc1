import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Tournel.Ui
import Tournel.Configuration

// The items (ingredients) panel: a category filter, the live items grouped by category; on the
// right the item form with its category choice, unit and conversion factor.
MasterDetailPanel {
    id: root

    title: qsTr("Ingredients")
    addTooltip: qsTr("Add")
    panelState: itemsState
    listFraction: 2 / 5

    ItemsContentState {
        id: itemsState
    }

    // An entry of a category drop-down: icon, then name (struck through when deleted).
    component CategoryChoice: RowLayout {
        id: choice
        property var option: ({})
        spacing: Theme.spacingS
        CategoryIcon {
            visible: !!choice.option.icon
            icon: choice.option.icon || ""
        }
        AppIcon {
            visible: !!choice.option.unknown
            source: "qrc:/qt/qml/Tournel/Configuration/icons/warning_amber.svg"
            size: 18
            color: Theme.warning
        }
        DependencyLabel {
            Layout.fillWidth: true
            text: (choice.option.name || "")
                  + (choice.option.deleted ? " " + qsTr("(deleted)") : "")
                  + (choice.option.unknown ? " " + qsTr("(unknown category)") : "")
            dependencyState: choice.option.deleted ? DependencyState.Deleted : DependencyState.Active
            font.pixelSize: Theme.fontBody
            color: choice.option.unknown ? Theme.warning : Theme.textStrong
        }
    }

    listPane: RecordListPane {
        heading: qsTr("Existing items")
        emptyText: qsTr("No items")
        model: itemsState.items

        header: RowLayout {
            Layout.fillWidth: true
            spacing: Theme.spacingS
            AppIcon {
                source: "qrc:/qt/qml/Tournel/Configuration/icons/filter_list.svg"
                size: 20
                color: Theme.textSecondary
            }
            Label {
                text: qsTr("Category:")
            }
            ComboBox {
                id: filterBox
                Layout.preferredWidth: 240
                implicitHeight: 40
                model: itemsState.filterOptions
                valueRole: "value"
                currentIndex: indexOfValue(itemsState.categoryFilter)
                onActivated: itemsState.categoryFilter = currentValue
                contentItem: CategoryChoice {
                    option: filterBox.currentIndex >= 0 ? filterBox.model[filterBox.currentIndex] : ({})
                }
                delegate: ItemDelegate {
                    required property var modelData
                    required property int index
                    width: filterBox.width
                    highlighted: filterBox.highlightedIndex === index
                    contentItem: CategoryChoice { option: modelData }
                }
            }
            Item { Layout.fillWidth: true }
        }

        delegate: Loader {
            id: line
            required property bool header
            required property string categoryIcon
            required property string categoryName
            required property bool uncategorized
            required property int groupCount
            required property string itemId
            required property string name
            required property string detail
            required property string problem

            width: ListView.view ? ListView.view.width : 0
            sourceComponent: header ? groupHeader : itemCard

            Component {
                id: groupHeader
                CategoryGroupHeader {
                    topMargin: Theme.spacingM
                    icon: line.categoryIcon
                    name: line.categoryName
                    uncategorized: line.uncategorized
                    count: line.groupCount
                }
            }
            Component {
                id: itemCard
                RecordCard {
                    selected: line.itemId === itemsState.selectedId
                    onClicked: itemsState.toggleSelection(line.itemId)
                    onDeleteRequested: root.askDelete(line.itemId)

                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 2
                        Label {
                            Layout.fillWidth: true
                            text: line.name
                            font.weight: Font.Medium
                            elide: Text.ElideRight
                        }
                        Label {
                            Layout.fillWidth: true
                            text: line.detail
                            font.pixelSize: Theme.fontSmall
                            color: Theme.textSecondary
                            elide: Text.ElideRight
                        }
                        Label {
                            visible: line.problem.length > 0
                            Layout.fillWidth: true
                            text: line.problem
                            font.pixelSize: Theme.fontSmall
                            color: Theme.warning
                            elide: Text.ElideRight
                        }
                    }
                }
            }
        }
    }

    rightPane: RecordFormPane {
        id: formPane
        readonly property ItemForm form: itemsState.form

        panelState: itemsState
        title: itemsState.addMode ? qsTr("Add an item") : qsTr("Edit item")

        LabeledTextField {
            Layout.fillWidth: true
            label: qsTr("Name *")
            hint: qsTr("E.g.: Grand Milano Espresso")
            text: formPane.form.name
            onEdited: text => formPane.form.name = text
            onAccepted: itemsState.submit()
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: Theme.spacingXs
            Label {
                text: qsTr("Category *")
                font.pixelSize: Theme.fontSmall
                color: Theme.textSecondary
            }
            ComboBox {
                id: categoryBox
                Layout.fillWidth: true
                model: itemsState.formCategoryOptions
                valueRole: "value"
                currentIndex: indexOfValue(formPane.form.categoryId)
                onActivated: formPane.form.categoryId = currentValue
                contentItem: CategoryChoice {
                    option: categoryBox.currentIndex >= 0 ? categoryBox.model[categoryBox.currentIndex] : ({})
                }
                delegate: ItemDelegate {
                    required property var modelData
                    required property int index
                    width: categoryBox.width
                    highlighted: categoryBox.highlightedIndex === index
                    contentItem: CategoryChoice { option: modelData }
                }
            }
        }
        LabeledTextField {
            Layout.fillWidth: true
            label: qsTr("Unit *")
            hint: qsTr("E.g.: kg, g, p (pack), u (unit)")
            text: formPane.form.unit
            onEdited: text => formPane.form.unit = text
            onAccepted: itemsState.submit()
        }
        LabeledTextField {
            Layout.fillWidth: true
            label: qsTr("Conversion factor")
            hint: qsTr("E.g.: 1.0 (default), 500 (for 500g packs)")
            text: formPane.form.factorText
            field.inputMethodHints: Qt.ImhFormattedNumbersOnly
            onEdited: text => formPane.form.factorText = text
            onAccepted: itemsState.submit()
        }
    }
}
