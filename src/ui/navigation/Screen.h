#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace tournel {

/// The panels of the main frame, by screen index. The application's screen table says, for each,
/// its route, panel, title, icon and place in the sidebar; no other code spells an index.
/// QML reads the values as `Screens.Clients`, `Screens.ClientForm`...
namespace Screens {
Q_NAMESPACE
QML_NAMED_ELEMENT(Screens)

enum class Screen {
    Home = 0,
    Clients = 1,
    Machines = 2,
    Refills = 3,
    /// Has no panel of its own: the home dashboard without its navigation actions.
    HomeWithoutActions = 4,
    Categories = 5,
    Items = 6,
    MachineTypes = 7,
    VisitDefinitions = 8,
    Zones = 9,
    About = 10,
    Planning = 11,
    Attribution = 12,
    VanStock = 13,
    ClientForm = 14,
    MachineForm = 15,
    Bin = 16,
    DayPlans = 17,
};
Q_ENUM_NS(Screen)

/// What the frame gives a panel besides its place. (Value names are unique across the enums
/// of this namespace: QML also reads them unscoped.) (Value names are unique across the enums
/// of this namespace: QML also reads them unscoped.)
enum class Inputs {
    /// `isSidebarVisible` and `toggleSidebar`.
    StandardInputs,
    /// Standard plus `openPlanning` and `navigate` (the home panel at index 0 only).
    HomeInputs,
    /// Standard plus `planningNavigate`.
    PlanningInputs,
    /// Only `client`: the frame's current arguments.
    ClientFormInputs,
    /// Only `machine` (the frame's current arguments) and an empty `existingSerials`.
    MachineFormInputs,
};
Q_ENUM_NS(Inputs)

/// Where a screen's entry sits in the sidebar.
enum class Section { NoSection, MainSection, ConfigurationSection, BinSection, BottomSection };
Q_ENUM_NS(Section)
} // namespace Screens

using Screen = Screens::Screen;

constexpr int screenIndex(Screen s) { return static_cast<int>(s); }

} // namespace tournel
