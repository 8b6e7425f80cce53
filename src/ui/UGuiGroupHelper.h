#pragma once
// The helper on each UI group's object: the group's drawing layer (a WidgetCanvas, the root
// canvas of the group's forms, over the whole screen) with a hit tester, sorted by the group's
// depth × DepthFactor, so every form of a deeper group draws, and takes the pointer, above every
// form of a shallower one (a form's own order stays below DepthFactor, see UGuiForm).
//
// The form service makes one per group once InstallIn has been called; the game does that before
// it adds its groups. Main thread only.

#include "platform/framework/UIGroupHelper.h"

namespace crash {

class UIFormService;
class WidgetCanvas;

class UGuiGroupHelper : public UIGroupHelper {
 public:
  /// Sort-order steps between groups.
  static constexpr int DepthFactor = 10000;

  /// Makes `ui` put a UGuiGroupHelper on each group added from now on.
  static void InstallIn(UIFormService& ui);

  /// Stores the depth and sorts the group's layer by it.
  void SetDepth(int depth) override;
  WidgetCanvas* Canvas() const { return m_CachedCanvas; }

  void Awake() override;
  void Start() override;

 private:
  /// The group's layer, found or added, with its hit tester.
  WidgetCanvas& CachedCanvas();

  WidgetCanvas* m_CachedCanvas = nullptr;
};

}  // namespace crash
