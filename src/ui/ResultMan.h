#pragma once
// The character of the game scene that acts out the ride's result (the object "ResultMan"): its
// animation controller's bool parameters "Win" (it cheers) and "Lose" (it falls). The result
// forms hold it by object id; without it in the scene they change nothing.

#include <string_view>

#include "platform/engine/SceneObject.h"

namespace crash {

class ResultMan {
 public:
  static constexpr const char* kObjectName = "ResultMan";
  static constexpr std::string_view kWin = "Win";
  static constexpr std::string_view kLose = "Lose";

  /// The character's object in the loaded scenes, or 0.
  static ObjectId Find(const World& world);
  /// Sets the parameter on the character `id` while it exists.
  static void Set(const World& world, ObjectId id, std::string_view parameter, bool value);
};

}  // namespace crash
