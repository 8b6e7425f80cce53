#pragma once
// What the game does when the player leaves it: a window losing the focus on a desktop, or a
// phone sending the app to the background, where it may be ended without another word. A ride
// in play is paused with the pause form, as Esc pauses it; the settings are saved at once; the
// sound device holds still. Coming back lets the sound go on and resumes nothing else: the
// player continues from the pause form.

namespace crash {

class World;

class FocusPause {
 public:
  void Lost(World& world);
  /// Only after a loss: a window is also given the focus when it first opens.
  void Gained();

 private:
  /// Pauses the ride when the in-game form is the one on top and the game runs at full speed
  /// (not under the pause form already, a result form, or the slow motion after a hit).
  /// True when it paused.
  static bool PauseRide(World& world);

  bool m_Away = false;
};

}  // namespace crash
