#pragma once

#include "navigation/Screen.h"

#include <QString>
#include <QStringList>
#include <span>

namespace tournel::app {

/// One screen of the main frame: where its panel comes from, how it is named and where the
/// sidebar shows it. Panels are listed here explicitly; a screen whose feature has no panel yet
/// has none and shows the placeholder with its title.
struct ScreenInfo {
    Screen screen;
    /// Its named routes (the forms have two: new and edit); none for the home panel.
    QStringList routes;
    /// QML module of the feature ("Clients" is Tournel.Clients), with the panel file and, when
    /// the feature has one, its own stand-alone page; empty while the feature has no panel.
    const char* module = nullptr;
    const char* content = nullptr;
    const char* page = nullptr;
    /// Untranslated title (context "RouteTable"); shown on placeholders and stand-alone pages.
    const char* title = nullptr;
    /// Untranslated sidebar label (context "Sidebar"), for screens with an entry.
    const char* sidebarLabel = nullptr;
    /// Icon name of the sidebar entry (see Theme.icon).
    const char* icon = nullptr;
    Screens::Section section = Screens::Section::NoSection;
    /// The sidebar entry highlighted while this screen is shown (itself, a parent, or none).
    int highlights = -1;
    Screens::Inputs inputs = Screens::Inputs::StandardInputs;
    /// Needs the planning controller.
    bool planning = false;
};

/// Every screen, in sidebar order, then the screens without an entry.
std::span<const ScreenInfo> screenTable();
/// The row of a screen index; unknown indices are the home panel without its actions.
const ScreenInfo& screenInfo(int index);
/// The screen that a route opens, or -1.
int screenOfRoute(const QString& route);
/// Title and sidebar label in the interface language ("Routes" and "Attribution" stay as they
/// are; about uses the shared library's title).
QString screenTitle(const ScreenInfo& info);
QString sidebarLabel(const ScreenInfo& info);
/// The qrc URL of a file in a feature module.
QString featureFileUrl(const char* module, const char* file);
/// Files named by the table that are missing from the resources (empty when all are there).
QStringList missingScreenFiles();

} // namespace tournel::app
