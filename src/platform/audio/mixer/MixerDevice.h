#pragma once
// The sound device as SDL_mixer opens it. Without a sound card SDL cannot open its usual
// drivers, so the device falls back to SDL's "dummy" driver (mixing into nothing, in real time)
// and says so in one log line: the game then runs and times its sounds the same, unheard.
// SDL_mixer's state is process-wide, so at most one device is open at a time.

#include <string>

namespace crash {

class MixerDevice {
 public:
  static constexpr int kFrequency = 44100;
  static constexpr int kOutputChannels = 2;
  /// Sample frames per device buffer: about 23 ms at 44.1 kHz.
  static constexpr int kBufferFrames = 1024;

  /// Opens the device and allocates `mixChannels` mixing channels. Failing even the dummy
  /// driver logs an error and leaves the device closed.
  explicit MixerDevice(int mixChannels);
  ~MixerDevice();
  MixerDevice(const MixerDevice&) = delete;
  MixerDevice& operator=(const MixerDevice&) = delete;

  bool IsOpen() const { return m_Open; }
  /// The SDL audio driver in use ("alsa", "pulseaudio", "dummy" ...); empty when closed.
  const std::string& DriverName() const { return m_Driver; }
  int MixChannels() const { return m_MixChannels; }

 private:
  static bool TryOpen();

  bool m_Open = false;
  std::string m_Driver;
  int m_MixChannels = 0;
};

}  // namespace crash
