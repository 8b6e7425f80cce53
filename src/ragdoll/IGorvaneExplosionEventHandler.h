#pragma once
// What a character's message target hears when the body is blown apart.

#include "platform/engine/Math.h"

namespace crash {

class IGorvaneExplosionEventHandler {
 public:
  virtual ~IGorvaneExplosionEventHandler() = default;
  virtual void OnExplosion(Vec3 position, Vec3 direction) = 0;
};

}  // namespace crash
