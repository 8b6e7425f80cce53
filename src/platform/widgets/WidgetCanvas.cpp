/*
 * Relates nested canvases to each other and to the screen. Scale is computed by the outermost
 * canvas alone, so nested ones share it, while sort order comes from the nearest canvas that is a
 * sorting layer.
 */
#include "platform/widgets/WidgetCanvas.h"

#include <cmath>

#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/widgets/WidgetRect.h"
#include "platform/widgets/WidgetRectIndex.h"

namespace crash {

// Disabled canvases are skipped, so disabling one hands its children to the next canvas up.
WidgetCanvas* WidgetCanvas::ParentCanvas() const {
  for (SceneObject* o = Object().Parent(); o; o = o->Parent())
    for (WidgetCanvas* c : o->GetComponents<WidgetCanvas>())
      if (c->Enabled()) return c;
  return nullptr;
}

WidgetCanvas& WidgetCanvas::RootCanvas() {
  WidgetCanvas* root = this;
  while (WidgetCanvas* parent = root->ParentCanvas()) root = parent;
  return *root;
}

int WidgetCanvas::EffectiveSortOrder() const {
  const WidgetCanvas* c = this;
  while (!c->IsSortingLayer()) c = c->ParentCanvas();
  return c->SortOrder;
}

Vec2 WidgetCanvas::ScreenSize() const {
  Input& input = GetWorld().GetInput();
  return {static_cast<float>(input.ScreenWidth()), static_cast<float>(input.ScreenHeight())};
}

float WidgetCanvas::ScaleFactor() const {
  const WidgetCanvas* root = this;
  while (const WidgetCanvas* parent = root->ParentCanvas()) root = parent;
  return root->ScaleFactorFor(ScreenSize());
}

float WidgetCanvas::ScaleFactorFor(Vec2 screen) const {
  if (!ScaleWithScreenSize || ReferenceResolution.x <= 0 || ReferenceResolution.y <= 0 || screen.x <= 0 ||
      screen.y <= 0)
    return 1.0f;
  // Blending the logarithms keeps the scale symmetric: a screen twice as wide and half as high
  // as the reference gives 1 at an even match.
  const float logWidth = std::log2(screen.x / ReferenceResolution.x);
  const float logHeight = std::log2(screen.y / ReferenceResolution.y);
  // At twice the reference width and equal height the logarithms are 1 and 0: match 0 gives 2, 0.5
  // gives about 1.41, 1 gives 1.
  return std::exp2(Lerp(logWidth, logHeight, Clamp01(MatchWidthOrHeight)));
}

void WidgetCanvas::QueueLayout() {
  if (WidgetRect* rect = GetComponent<WidgetRect>()) WidgetRectIndex::Of(GetWorld()).MarkDirty(*rect);
}

}  // namespace crash
