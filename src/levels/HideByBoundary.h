#pragma once
// A boundary volume: whatever leaves its trigger is hidden when it belongs to a game entity (the
// entity goes back to the EntityService) and destroyed otherwise. A collider switched off or
// hidden inside it (a rider baked for the blade, a rider gone limp) has not left it.

#include "platform/engine/Component.h"

namespace crash {

class HideByBoundary : public Component {
 public:
  void OnTriggerExit(Collider& other) override;
};

}  // namespace crash
