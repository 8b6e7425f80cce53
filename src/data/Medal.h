#pragma once
// The medal a win earns: gold, silver or bronze for a time within the level's par times (the
// "Medal" table, DRMedal), none for a slower win or a level the table lacks. Medals are ordered,
// so the better of two is the greater.

#include <string_view>

#include "platform/engine/Math.h"

namespace crash {

class DataTableService;

enum class Medal { None = 0, Bronze = 1, Silver = 2, Gold = 3 };

namespace Medals {

/// The medal `seconds` earns on `level` by the loaded "Medal" table.
Medal ForTime(const DataTableService& tables, int level, float seconds);
/// The dictionary key of the medal's name ("Medal.Gold" ...; "Medal.None").
std::string_view NameKey(Medal medal);
/// The medal's name in logs ("Gold" ...; "None").
std::string_view LogName(Medal medal);
/// The colour the medal is shown in (none: a muted grey).
Color Colour(Medal medal);

}  // namespace Medals
}  // namespace crash
