/*
 * Keeps the stored level in range: 9 becomes 5, -1 becomes 0.
 */
#include "platform/engine/QualitySettings.h"

#include <algorithm>

namespace crash {

void QualitySettings::SetLevel(int level) { s_Level = std::clamp(level, kLowest, kHighest); }

}  // namespace crash
