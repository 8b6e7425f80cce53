/*
 * Rates a winning time against the level's row in the medal table and maps each medal to its text
 * key, log name and colour. The level number is the row id.
 */
#include "data/Medal.h"

#include "data/DRMedal.h"
#include "platform/framework/DataTableService.h"

namespace crash::Medals {

Medal ForTime(const DataTableService& tables, int level, float seconds) {
  const DataTable<DRMedal>* table = tables.GetDataTable<DRMedal>();
  const DRMedal* row = table ? table->GetDataRow(level) : nullptr;
  // Written as a negation so that NaN, like zero and negative times, earns nothing.
  if (!row || !(seconds > 0)) return Medal::None;
  // Limits are inclusive and tested from gold down, so the first match is the best medal.
  if (seconds <= row->GoldSeconds()) return Medal::Gold;
  if (seconds <= row->SilverSeconds()) return Medal::Silver;
  if (seconds <= row->BronzeSeconds()) return Medal::Bronze;
  return Medal::None;
}

std::string_view NameKey(Medal medal) {
  switch (medal) {
    case Medal::Gold: return "Medal.Gold";
    case Medal::Silver: return "Medal.Silver";
    case Medal::Bronze: return "Medal.Bronze";
    // None leaves the switch for the fallback below, which also serves values outside the
    // enumeration.
    case Medal::None: break;
  }
  return "Medal.None";
}

std::string_view LogName(Medal medal) {
  switch (medal) {
    case Medal::Gold: return "Gold";
    case Medal::Silver: return "Silver";
    case Medal::Bronze: return "Bronze";
    case Medal::None: break;
  }
  return "None";
}

Color Colour(Medal medal) {
  switch (medal) {
    case Medal::Gold: return {1.0f, 0.82f, 0.25f};
    case Medal::Silver: return {0.87f, 0.9f, 0.93f};
    case Medal::Bronze: return {0.91f, 0.59f, 0.35f};
    case Medal::None: break;
  }
  return {0.6f, 0.64f, 0.72f};
}

}  // namespace crash::Medals
