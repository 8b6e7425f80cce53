#pragma once
// The car's speed-up button: pressing it fires EventUpSpeed and letting go EventDeafultSpeed,
// both dispatched at once (the car's controller lights its flame and drives every wheel with
// 2000 N m until the release).

#include "platform/engine/Component.h"
#include "platform/widgets/PointerDownListener.h"
#include "platform/widgets/PointerUpListener.h"

namespace crash {

class upSpeed final : public Component, public PointerDownListener, public PointerUpListener {
 public:
  void OnPointerDown(const PointerEvent& e) override;
  void OnPointerUp(const PointerEvent& e) override;
};

}  // namespace crash
