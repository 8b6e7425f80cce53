/*
 * Passes both calls on to SoundExtension with the game's sound service and keeps no record of what
 * is playing.
 */
#include "ui/FormSounds.h"

#include "data/SoundExtension.h"
#include "flow/GameEntry.h"

namespace crash {

void FormSounds::Play(int soundId) { SoundExtension::PlaySound(GameEntry::Sound(), soundId, nullptr, nullptr); }

void FormSounds::StopRiding() {
  for (int soundId : {kBicycleRiding, kMotorBikeBoost}) SoundExtension::StopSounds(GameEntry::Sound(), soundId);
}

}  // namespace crash
