#pragma once
// A button: a click (press and release over it with the primary button) while it is
// interactable runs OnClick.

#include "platform/widgets/PointerClickListener.h"
#include "platform/widgets/WidgetEvent.h"
#include "platform/widgets/WidgetSelectable.h"

namespace crash {

class WidgetButton : public WidgetSelectable, public PointerClickListener {
 public:
  WidgetEvent<> OnClick;

  void OnPointerClick(const PointerEvent& e) override;
};

}  // namespace crash
