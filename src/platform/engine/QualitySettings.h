#pragma once
// The quality level the renderer draws at, 0 (fastest) to 5 (finest), as the settings store it.
// The game sets it at launch and from the settings form; the renderer and the particle
// emitters read it every frame, so a change shows at the next frame. Main thread only.

namespace crash {

class QualitySettings {
 public:
  static constexpr int kLowest = 0;
  static constexpr int kHighest = 5;

  static int Level() { return s_Level; }
  /// Clamped to kLowest..kHighest.
  static void SetLevel(int level);

 private:
  static inline int s_Level = kHighest;
};

}  // namespace crash
