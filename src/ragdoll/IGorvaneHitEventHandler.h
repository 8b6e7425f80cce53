#pragma once
// What a character's message target hears after every hit, once its damage is applied.

namespace crash {

class IGorvaneHitEventHandler {
 public:
  virtual ~IGorvaneHitEventHandler() = default;
  virtual void OnLimbHit(int limbID) = 0;
};

}  // namespace crash
