#pragma once
// The best medal won on each level, kept in the settings store under Data.BestMedal<level - 1>
// beside the best time, so a medal once won stays even if the par times are tightened later.
// A save from before medals has no such keys: every level reads none. A stored value that is
// not a medal reads none, with a warning naming the key; it is replaced at the next medal won.

#include "data/Medal.h"

namespace crash {

class SettingStore;

namespace BestMedal {

Medal Stored(const SettingStore& settings, int level);
/// Stores `medal` for `level` when it beats the stored one; true when it did.
bool Record(SettingStore& settings, int level, Medal medal);

}  // namespace BestMedal
}  // namespace crash
