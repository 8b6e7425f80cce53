/*
 * Gives each UI group a canvas whose sort order follows the group's depth. Awake, Start and
 * SetDepth all reach the canvas through CachedCanvas, so whichever runs first creates it.
 */
#include "ui/UGuiGroupHelper.h"

#include <memory>

#include "platform/engine/SceneObject.h"
#include "platform/framework/UIFormService.h"
#include "platform/widgets/WidgetCanvas.h"
#include "platform/widgets/WidgetHitTester.h"
#include "platform/widgets/WidgetRect.h"
#include "ui/FindOrAddComponent.h"

namespace crash {

void UGuiGroupHelper::InstallIn(UIFormService& ui) {
  ui.SetGroupHelperFactory([] { return std::make_unique<UGuiGroupHelper>(); });
}

WidgetCanvas& UGuiGroupHelper::CachedCanvas() {
  if (!m_CachedCanvas) {
    m_CachedCanvas = &FindOrAddComponent<WidgetCanvas>(Object());
    FindOrAddComponent<WidgetHitTester>(Object());
  }
  return *m_CachedCanvas;
}

void UGuiGroupHelper::Awake() { CachedCanvas(); }

void UGuiGroupHelper::Start() {
  WidgetCanvas& canvas = CachedCanvas();
  canvas.OverrideSorting = true;
  // Applies the stored depth again, which covers a depth given before Start.
  canvas.SortOrder = DepthFactor * Depth();
  WidgetRect::Ensure(Object()).StretchOverParent();
}

void UGuiGroupHelper::SetDepth(int depth) {
  // The base stores the depth that Start reads back; depth 2 sorts the group at 20000.
  UIGroupHelper::SetDepth(depth);
  WidgetCanvas& canvas = CachedCanvas();
  canvas.OverrideSorting = true;
  canvas.SortOrder = DepthFactor * depth;
}

}  // namespace crash
