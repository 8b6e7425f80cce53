#pragma once
// What a crash leaves in the scene for the result and pause forms to clear before the next
// ride: the two halves a blade cut the rider into ("Lower_Hull", "Upper_Hull"), and the rider
// ("Person") thrown off its vehicle ("Player"). A part that is not there is skipped.

namespace crash {

class World;

class CrashedRider {
 public:
  static constexpr const char* kLowerHullName = "Lower_Hull";
  static constexpr const char* kUpperHullName = "Upper_Hull";

  /// Destroys the cut halves, saying which ("CrashedRider: removed Lower_Hull and Upper_Hull").
  static void DestroyHalves(World& world);
  /// Destroys the cut halves and seats the rider on its vehicle again (world pose kept).
  static void CleanUp(World& world);
};

}  // namespace crash
