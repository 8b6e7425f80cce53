#pragma once
// Healing requests, sent by HealingEvents to a character's message target.

namespace crash {

class IHealingEventHandler {
 public:
  virtual ~IHealingEventHandler() = default;
  virtual void AddHealth(float amount) = 0;
  virtual void AddLimbHealth(float amount) = 0;
  /// `limbID` is the healing index (the limb's place among the thirteen limb health pairs).
  virtual void AddLimbHealthSelective(float amount, int limbID) = 0;
};

}  // namespace crash
