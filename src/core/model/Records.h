#pragma once
// Every record and request body exchanged with the admin API.

#include "model/BinItem.h"
#include "model/Category.h"
#include "model/Client.h"
#include "model/ClientLocation.h"
#include "model/Item.h"
#include "model/Machine.h"
#include "model/MachineType.h"
#include "model/Operator.h"
#include "model/RefillSummary.h"
#include "model/RouteModel.h"
#include "model/VisitDefinition.h"
#include "model/Zone.h"
