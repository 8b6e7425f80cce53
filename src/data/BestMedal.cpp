/*
 * Reads and raises a level's stored medal; Record compares through Stored, so an unusable value
 * counts as none and gives way to the next medal won.
 */
#include "data/BestMedal.h"

#include <string>

#include "data/Constant.h"
#include "platform/engine/Log.h"
#include "platform/framework/SettingStore.h"

namespace crash::BestMedal {
namespace {
// Levels count from 1, keys from 0: level 3 is kept under "Data.BestMedal2".
std::string Key(int level) { return std::string(Constant::Data::BestMedalKey) + std::to_string(level - 1); }
}  // namespace

Medal Stored(const SettingStore& settings, int level) {
  const std::string key = Key(level);
  if (!settings.Has(key)) return Medal::None;
  const int value = settings.GetInt(key, 0);
  if (value >= static_cast<int>(Medal::None) && value <= static_cast<int>(Medal::Gold)) return static_cast<Medal>(value);
  Log::Warning("Settings: " + key + " holds " + std::to_string(value) + ", not a medal (0 to 3); read as none");
  return Medal::None;
}

bool Record(SettingStore& settings, int level, Medal medal) {
  // Relies on Medal's values rising with rank; an equal medal writes nothing.
  if (medal <= Stored(settings, level)) return false;
  settings.SetInt(Key(level), static_cast<int>(medal));
  return true;
}

}  // namespace crash::BestMedal
