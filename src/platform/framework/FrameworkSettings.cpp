/*
 * Lists the sound groups a FrameworkSettings holds until the application replaces them.
 */
#include "platform/framework/FrameworkSettings.h"

namespace crash {

std::vector<SoundGroupSetup> FrameworkSettings::DefaultSoundGroups() {
  return {{"Music", 2, false, 1.0f}, {"Sound", 16, false, 1.0f}, {"UISound", 4, false, 1.0f}};
}

}  // namespace crash
