#pragma once
// The car's slow-down button: it acts on release, firing EventDeafultSpeed at once (back to the
// normal drive); pressing it does nothing.

#include "platform/engine/Component.h"
#include "platform/widgets/PointerUpListener.h"

namespace crash {

class downSpeed final : public Component, public PointerUpListener {
 public:
  void OnPointerUp(const PointerEvent& e) override;
};

}  // namespace crash
