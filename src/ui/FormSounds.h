#pragma once
// The sound effects the forms play, by their row in the "Sound" table.

namespace crash {

class FormSounds {
 public:
  static constexpr int kLevelWon = 1;
  static constexpr int kRunLost = 2;
  static constexpr int kButtonClick = 4;
  /// The sounds a ride keeps starting while it goes on: the bicycle's pedalling and the
  /// motorbike's engine. A lost run stops the ones still playing.
  static constexpr int kBicycleRiding = 7;
  static constexpr int kMotorBikeBoost = 9;

  static void Play(int soundId);
  /// Stops the riding sounds of the ride that has just ended.
  static void StopRiding();
};

}  // namespace crash
