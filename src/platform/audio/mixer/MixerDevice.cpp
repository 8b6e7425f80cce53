/*
 * Owns the process's audio output from constructor to destructor. The constructor tries SDL's
 * usual driver, then the dummy one, and fills in the open flag, driver name and channel count once
 * a try succeeds. A closed device is still a valid object; the destructor closes the audio only if
 * it was opened.
 */
#include "platform/audio/mixer/MixerDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cassert>

#include "platform/engine/Log.h"

namespace crash {
namespace {
bool s_DeviceExists = false;
}  // namespace

bool MixerDevice::TryOpen() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, kOutputChannels, kBufferFrames) == 0) return true;
  // Gives back the subsystem reference taken above, so the next try starts SDL audio anew and
  // picks its driver again.
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  return false;
}

MixerDevice::MixerDevice(int mixChannels) {
  assert(!s_DeviceExists && "SDL_mixer keeps one device per process");
  s_DeviceExists = true;
  Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3);
  if (!TryOpen()) {
    // Copied now, since the second try can overwrite SDL's error text.
    const std::string reason = SDL_GetError();
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    const bool dummyOpened = TryOpen();
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    if (!dummyOpened) {
      Log::Error("No audio device could be opened (" + reason + "), not even SDL's dummy driver (" +
                 SDL_GetError() + "): the game runs without sound");
      return;
    }
    Log::Info("No sound device (" + reason + "): sound goes to SDL's dummy audio driver, unheard");
  }
  m_Open = true;
  const char* driver = SDL_GetCurrentAudioDriver();
  m_Driver = driver ? driver : "";
  m_MixChannels = Mix_AllocateChannels(mixChannels);
}

MixerDevice::~MixerDevice() {
  if (m_Open) {
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  Mix_Quit();
  s_DeviceExists = false;
}

}  // namespace crash
