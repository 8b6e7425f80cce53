#pragma once
// The band over every form that tells the player their progress could not be saved: the title,
// what the game does about it and the problem as the log has it, at the top of the screen. It
// catches no pointer, so the game goes on under it, and it goes by itself after kSeconds of real
// time. The settings store's failure handler shows it when saving starts failing.

#include <string>

#include "platform/engine/Component.h"

namespace crash {

class World;

class SaveFailureNotice final : public Component {
 public:
  static constexpr float kSeconds = 6.0f;
  /// Above every form and the native overlay.
  static constexpr int kSortOrder = 30100;
  static constexpr const char* kRootName = "SaveFailureNotice";
  /// Dictionary keys of the title ("进度保存失败") and of what the game does about it.
  static constexpr const char* kTitleKey = "Save.FailedTitle";
  static constexpr const char* kBodyKey = "Save.FailedBody";

  /// Shows the notice in `world`'s persistent scene, replacing one still shown.
  static void Show(World& world, const std::string& problem);

  void Update() override;

 private:
  float m_SecondsLeft = kSeconds;
};

}  // namespace crash
