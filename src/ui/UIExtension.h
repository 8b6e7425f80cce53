#pragma once
// Opening, finding and closing the game's forms by their UIFormId, through the "UIForm" table:
// its row gives the layout asset (AssetUtility::GetUIFormAsset), the UI group and the two flags.
// An id without a row opens nothing, finds nothing and logs nothing. A form that allows one
// instance is not opened again while it is open or still loading, so two opens in one frame
// open it once; the open form is left as it is (not refocused).
//
// The value fades run as timed routines on scaled game time, one step at the end of each frame:
// the value moves linearly from where it was to the target over `duration` seconds and ends on
// the target exactly (at once for a duration of 0). Run them with StartRoutine on the object
// that owns the faded widget, so they end with it. Main thread only.

#include <functional>
#include <optional>
#include <string_view>

#include "platform/engine/Routine.h"
#include "platform/framework/FormContext.h"
#include "ui/UIFormId.h"

namespace crash {

struct DialogParams;
class UGuiForm;
class UIFormService;
class WidgetGroup;
class WidgetSlider;

class UIExtension {
 public:
  /// Load priority of every form open.
  static constexpr int UIFormPriority = 50;

  /// The serial id of the form being opened, or none when nothing was opened (no row, one
  /// instance already open or loading, or the service refused).
  static std::optional<int> OpenUIForm(UIFormService& ui, UIFormId uiFormId, FormContext context = {});
  static std::optional<int> OpenUIForm(UIFormService& ui, int uiFormId, FormContext context = {});
  /// Whether a form of that id is open: in the group `uiGroupName`, or in any group when empty.
  static bool HasUIForm(UIFormService& ui, UIFormId uiFormId, std::string_view uiGroupName = {});
  static bool HasUIForm(UIFormService& ui, int uiFormId, std::string_view uiGroupName = {});
  /// The open form of that id (the topmost of its group), or null.
  static UGuiForm* GetUIForm(UIFormService& ui, UIFormId uiFormId, std::string_view uiGroupName = {});
  static UGuiForm* GetUIForm(UIFormService& ui, int uiFormId, std::string_view uiGroupName = {});
  /// Opens the dialog (DialogForm) with `dialogParams`, which must live until it has opened.
  static std::optional<int> OpenDialog(UIFormService& ui, const DialogParams& dialogParams);
  /// Closes the form while it is open.
  static void CloseUIForm(UIFormService& ui, const UGuiForm& form);

  /// Fades the group's opacity to `alpha`; `then` runs once the target is reached.
  static Routine FadeToAlpha(WidgetGroup& canvasGroup, float alpha, float duration, std::function<void()> then = {});
  /// Moves the slider's value to `value` the same way (each step runs its value-changed handlers).
  static Routine SmoothValue(WidgetSlider& slider, float value, float duration);
};

}  // namespace crash
