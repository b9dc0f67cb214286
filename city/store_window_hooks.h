#pragma once
// What the city window needs of the two store windows, frmCityStore and frmCityCStore. The bodies
// in store_window_hooks.cpp stand in until those windows land (and then this file goes).
#include <string>

#include "platform/vb/types.h"

namespace keldar {

// Shows the General Store modeless and brings it to the front (only the latter when it is open).
// Stand-in: nothing.
void kelShowStoreWindow();
// Closes the General Store when it is open. Stand-in: nothing.
void kelCloseStoreWindow();
// The same for the companion store "Confinement & Holding". Stand-ins: nothing.
void kelShowCompanionStoreWindow();
void kelCloseCompanionStoreWindow();
// Each window's UpdateCharData(request) when it is open. Stand-ins: nothing.
void kelUpdateStoreWindow(const std::string& request);
void kelUpdateCompanionStoreWindow(const std::string& request);
// The base value of a monster as a companion (frmCityCStore's), from its attack, defence, hits,
// statistics, level, attack kinds, spells and resistances; it needs no open window. Stand-in: the
// first step only, attack x 500 + defence x 500 + hits x 250.
vb::Currency modBaseCompCost(vb::Integer piMonster);

}  // namespace keldar
