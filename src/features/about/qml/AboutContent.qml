import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Tournel.Ui
import Tournel.About

// The about panel: the application's card and the contact card with the maker's address, the
// copy and send buttons and the QR code of the address. The application gives its name,
// subtitle, description, icon and mail subject.
Pane {
    id: root

    property string applicationName: "Tournel"
    property string subtitle: qsTr("Route Management")
    property string description: qsTr("Desktop application for managing clients, machines and routes.")
    /// Name of a bundled icon.
    property string iconName: "local_shipping"
    property string mailSubject: "Tournel"
    /// From the frame: whether the sidebar is shown (true on stand-alone routes).
    property bool isSidebarVisible: true
    /// From the frame: the function that toggles the sidebar, or null.
    property var toggleSidebar: null

    padding: 0

    AboutContactState {
        id: contact
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        PanelHeader {
            Layout.fillWidth: true
            title: SharedStrings.aboutTitle
            isSidebarVisible: root.isSidebarVisible
            toggleSidebar: root.toggleSidebar
        }
        Rectangle {
            Layout.fillWidth: true
            implicitHeight: 1
            color: Theme.divider
        }

        Flickable {
            id: scroller
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            contentWidth: width
            contentHeight: column.implicitHeight + 2 * Theme.spacingXl
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: AppScrollBar {}

            ColumnLayout {
                id: column
                x: (scroller.width - width) / 2
                y: Theme.spacingXl
                width: Math.min(600, scroller.width - 2 * Theme.spacingXl)
                spacing: Theme.spacingXl

                Card {
                    Layout.fillWidth: true
                    padding: Theme.spacingXl

                    ColumnLayout {
                        anchors.left: parent.left
                        anchors.right: parent.right
                        spacing: Theme.spacingS

                        AppIcon {
                            Layout.alignment: Qt.AlignHCenter
                            iconName: root.iconName
                            size: 80
                            color: Theme.primary
                        }
                        Label {
                            Layout.alignment: Qt.AlignHCenter
                            text: root.applicationName
                            font.pixelSize: 28
                            font.weight: Font.Bold
                        }
                        Label {
                            Layout.alignment: Qt.AlignHCenter
                            text: root.subtitle
                            font.pixelSize: Theme.fontTitle - 4
                            color: Theme.textSecondary
                        }
                        Label {
                            Layout.alignment: Qt.AlignHCenter
                            text: contact.versionText
                            font.pixelSize: Theme.fontSmall
                            color: Theme.textSecondary
                            Accessible.name: text
                        }
                        Label {
                            Layout.fillWidth: true
                            Layout.topMargin: Theme.spacingS
                            text: root.description
                            horizontalAlignment: Text.AlignHCenter
                            wrapMode: Text.Wrap
                        }
                    }
                }

                Card {
                    Layout.fillWidth: true
                    padding: Theme.spacingXl

                    RowLayout {
                        anchors.left: parent.left
                        anchors.right: parent.right
                        spacing: Theme.spacingL

                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: Theme.spacingM

                            Label {
                                text: contact.contactTitle
                                font.pixelSize: Theme.fontTitle
                                font.weight: Font.Bold
                            }
                            RowLayout {
                                Layout.fillWidth: true
                                spacing: Theme.spacingS
                                AppIcon {
                                    iconName: "mail"
                                    size: 20
                                    color: Theme.primary
                                }
                                Label {
                                    Layout.fillWidth: true
                                    text: contact.email
                                    elide: Text.ElideRight
                                }
                            }
                            Flow {
                                Layout.fillWidth: true
                                Layout.topMargin: Theme.spacingS
                                spacing: Theme.spacingS
                                RaisedButton {
                                    icon.source: Theme.featureIcon("About", "content_copy")
                                    text: contact.copyText
                                    onClicked: contact.copyEmail()
                                }
                                RaisedButton {
                                    icon.source: Theme.featureIcon("About", "send")
                                    text: contact.sendText
                                    onClicked: contact.sendEmail(root.mailSubject)
                                }
                            }
                        }
                        QrCodeItem {
                            Layout.preferredWidth: 132
                            Layout.preferredHeight: 132
                            Layout.alignment: Qt.AlignVCenter
                            text: contact.qrText
                            darkColor: "#000000"
                            lightColor: "#FFFFFF"
                        }
                    }
                }
            }
        }
    }
}
