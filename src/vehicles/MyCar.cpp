/*
 * Hides the car as any vehicle entity, then restores the "Sound" group's volume if the game's
 * services are still ready.
 */
#include "vehicles/MyCar.h"

#include "data/SoundExtension.h"
#include "flow/GameEntry.h"

namespace crash {

void MyCar::OnHide(bool isShutdown, const void* userData) {
  VehicleEntity::OnHide(isShutdown, userData);
  if (GameEntry::IsReady()) SoundExtension::RestorePlayerVolume(GameEntry::Sound(), "Sound");
}

}  // namespace crash
