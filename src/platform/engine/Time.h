#pragma once
// Game time of the world. Scaled values follow TimeScale (0 pauses, 0.2 is slow motion);
// unscaled values follow the real clock (or 1/60 s a frame in headless runs). Seconds.
// A hold (an overlay that covers the game) stops scaled time whatever the scale, and leaves
// the scale alone, so slow motion or a pause goes on as it was once the hold ends.

#include <cstdint>

namespace crash {

class Time {
 public:
  static constexpr float kFixedDeltaTime = 0.02f;
  /// The longest scaled frame the fixed steps will catch up on.
  static constexpr float kMaximumDeltaTime = 1.0f / 3.0f;

  float TimeScale() const { return m_TimeScale; }
  void SetTimeScale(float scale) { m_TimeScale = scale < 0 ? 0 : scale; }
  bool Held() const { return m_Held; }
  void SetHeld(bool held) { m_Held = held; }

  /// Scaled seconds of this frame; inside a fixed step, the fixed step length.
  float DeltaTime() const { return m_InFixedStep ? kFixedDeltaTime : m_DeltaTime; }
  float UnscaledDeltaTime() const { return m_UnscaledDeltaTime; }
  float FixedDeltaTime() const { return kFixedDeltaTime; }
  /// Scaled seconds since the world started.
  double GameTime() const { return m_GameTime; }
  double UnscaledTime() const { return m_UnscaledTime; }
  double FixedTime() const { return m_FixedTime; }
  std::int64_t FrameCount() const { return m_FrameCount; }
  bool InFixedStep() const { return m_InFixedStep; }

 private:
  friend class World;
  float m_TimeScale = 1;
  float m_DeltaTime = 0;
  float m_UnscaledDeltaTime = 0;
  double m_GameTime = 0;
  double m_UnscaledTime = 0;
  double m_FixedTime = 0;
  double m_FixedAccumulator = 0;
  std::int64_t m_FrameCount = 0;
  bool m_InFixedStep = false;
  bool m_Held = false;
};

}  // namespace crash
