#include "ui/FormKeys.h"

#include <cstdint>

#include "flow/GameEntry.h"
#include "platform/engine/World.h"
#include "platform/framework/UIFormService.h"
#include "ui/UGuiForm.h"

namespace crash {

/// The frame whose press of one button a form has used; a new frame frees it.
struct UsedPress {
  const void* World = nullptr;
  std::int64_t Frame = -1;
};

namespace {
UsedPress s_UsedBack;
UsedPress s_UsedConfirm;
}  // namespace

bool FormKeys::BackPressed(const UGuiForm& form) { return Use(form, "Cancel", s_UsedBack); }

bool FormKeys::ConfirmPressed(const UGuiForm& form) { return Use(form, "Submit", s_UsedConfirm); }

bool FormKeys::IsTopmost(const UGuiForm& form) {
  if (!form.Available() || form.Paused()) return false;
  for (UIFormLogic* logic : GameEntry::UI().GetAllLoadedUIForms()) {
    const auto* other = dynamic_cast<const UGuiForm*>(logic);
    if (other && other != &form && other->Available() && !other->Paused() && other->Depth() > form.Depth()) return false;
  }
  return true;
}

bool FormKeys::Use(const UGuiForm& form, const char* button, UsedPress& used) {
  World& world = form.GetWorld();
  if (!world.GetInput().GetButtonDown(button)) return false;
  const std::int64_t frame = world.GetTime().FrameCount();
  if (used.World == &world && used.Frame == frame) return false;
  if (!IsTopmost(form)) return false;
  used = {&world, frame};
  return true;
}

}  // namespace crash
