#pragma once
// How fast a replay plays: at 0.25x, 1x or 2x, or paused. Each shown frame lends the replay its
// length times the speed, and the replay runs as many recorded frames, at their own recorded
// lengths, as that time covers; what is left over carries to the next shown frame. So at 0.25x a
// recorded frame runs on every fourth shown frame (the others show the same moment again), and
// at 2x two run behind each picture, yet the simulation takes exactly the recorded steps.

namespace crash {

class ReplayPace {
 public:
  static constexpr float kSpeeds[] = {0.25f, 1.0f, 2.0f};
  /// A slow display must not make the replay run a burst of frames to catch up.
  static constexpr int kMostFramesPerShown = 8;
  static constexpr double kMostLentSeconds = 0.25;

  float Speed() const { return m_Speed; }
  /// One of kSpeeds; others are ignored.
  void SetSpeed(float speed);
  bool Paused() const { return m_Paused; }
  void SetPaused(bool paused) { m_Paused = paused; }

  /// A frame of `shownSeconds` is being shown: lends it to the replay.
  void Show(float shownSeconds);
  /// Whether the recorded frame of `recordedSeconds` is due; if so it is taken from the time lent.
  bool Take(float recordedSeconds);

 private:
  float m_Speed = 1.0f;
  bool m_Paused = false;
  double m_Lent = 0;
  int m_TakenThisShow = 0;
};

}  // namespace crash
