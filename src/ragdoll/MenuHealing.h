#pragma once
// The healing buttons of a test screen: each sends one healing request to `target` (the
// character's message target) through the HealingEvents on the same object. Buttons reach it by
// the messages "AddTotalHealth", "AddtoAllLimbs" and "MainMenu"; a limb button goes through
// HealLimbButton, which carries the limb's healing index.
//
// The game never hides or locks the pointer, so starting has nothing to undo there.

#include "platform/engine/Component.h"

namespace crash {

class HealingEvents;

class MenuHealing : public Component {
 public:
  SceneObject* target = nullptr;

  static constexpr float kTotalAmount = 300;
  static constexpr float kLimbAmount = 50;
  static constexpr float kAllLimbsAmount = 100;

  void Awake() override;
  void Start() override;

  void AddTotalHealth();
  /// `limbID` is the healing index (HealingEvents::HealSpecificLimb).
  void AddtoLimbHealth(int limbID);
  void AddtoAllLimbs();
  /// Back to the menu through the normal scene change (only while a sandbox scene runs).
  void MainMenu();

 private:
  /// False, with a warning, when there is no target or no HealingEvents beside this.
  bool CanSend() const;

  HealingEvents* healing = nullptr;
};

}  // namespace crash
