#include "ui/FormKeys.h"

#include <cstdint>
#include <memory>

#include "flow/GameEntry.h"
#include "platform/engine/FrameSystem.h"
#include "platform/engine/World.h"
#include "platform/framework/UIFormService.h"
#include "ui/FormFocus.h"
#include "ui/UGuiForm.h"

namespace crash {

/// The frames in which a form has used a press of Esc and of Enter; one per world, so a new
/// world (a new run of the game, a test) starts with none used.
class FormKeyPresses final : public FrameSystem {
 public:
  std::int64_t BackFrame = -1;
  std::int64_t ConfirmFrame = -1;

  static FormKeyPresses& Of(World& world) {
    if (FormKeyPresses* presses = world.GetService<FormKeyPresses>()) return *presses;
    return world.AddService(std::make_unique<FormKeyPresses>(), 0);
  }
};

bool FormKeys::BackPressed(const UGuiForm& form) { return Use(form, "Cancel", &FormKeyPresses::BackFrame); }

bool FormKeys::ConfirmPressed(const UGuiForm& form) { return Use(form, "Submit", &FormKeyPresses::ConfirmFrame); }

bool FormKeys::IsTopmost(const UGuiForm& form) {
  if (!form.Available() || form.Paused()) return false;
  for (UIFormLogic* logic : GameEntry::UI().GetAllLoadedUIForms()) {
    const auto* other = dynamic_cast<const UGuiForm*>(logic);
    if (other && other != &form && other->Available() && !other->Paused() && other->Depth() > form.Depth()) return false;
  }
  return true;
}

bool FormKeys::Use(const UGuiForm& form, const char* button, std::int64_t FormKeyPresses::*usedFrame) {
  World& world = form.GetWorld();
  // A gamepad's A is Enter until the d-pad has put the focus on a widget of the form.
  const bool padConfirm = usedFrame == &FormKeyPresses::ConfirmFrame && world.GetInput().GetKeyDown("Pad A") &&
                          !FormFocus::HasFocus(form);
  if (!world.GetInput().GetButtonDown(button) && !padConfirm) return false;
  FormKeyPresses& presses = FormKeyPresses::Of(world);
  const std::int64_t frame = world.GetTime().FrameCount();
  if (presses.*usedFrame == frame || form.ShownFrame() >= frame || !IsTopmost(form)) return false;
  presses.*usedFrame = frame;
  return true;
}

}  // namespace crash
