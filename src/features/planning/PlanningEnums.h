#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace tournel {

/// Layout of the attribution screen.
enum class ViewMode { map, table, split };

/// The actions the planning dashboard offers for the displayed week.
enum class PlanningAction {
    viewAttribution,   ///< past week: "View attribution"
    viewVanStock,      ///< past week with routes: "View Van Stock"
    attribution,       ///< current or future week: "Attribution"
    manageVanStock,    ///< current or future week with routes: "Manage Van Stock"
    copyPreviousWeek,  ///< current or future week: "Copy previous week"
    reset,             ///< current or future week with routes: "Reset"
    dayPlans,          ///< any week with routes: "Day plans"
};

/// `ViewMode` for QML: ViewMode.Map, .Table, .Split.
namespace view_mode_qml {
Q_NAMESPACE
QML_NAMED_ELEMENT(ViewMode)
enum Value {
    Map = int(ViewMode::map),
    Table = int(ViewMode::table),
    Split = int(ViewMode::split),
};
Q_ENUM_NS(Value)
} // namespace view_mode_qml

/// `PlanningAction` for QML: PlanningAction.ViewAttribution …
namespace planning_action_qml {
Q_NAMESPACE
QML_NAMED_ELEMENT(PlanningAction)
enum Value {
    ViewAttribution = int(PlanningAction::viewAttribution),
    ViewVanStock = int(PlanningAction::viewVanStock),
    Attribution = int(PlanningAction::attribution),
    ManageVanStock = int(PlanningAction::manageVanStock),
    CopyPreviousWeek = int(PlanningAction::copyPreviousWeek),
    Reset = int(PlanningAction::reset),
    DayPlans = int(PlanningAction::dayPlans),
};
Q_ENUM_NS(Value)
} // namespace planning_action_qml

} // namespace tournel
