/*
 * Finds the rectangle a graphic draws in, looking it up on each call.
 */
#include "platform/widgets/WidgetGraphic.h"

#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/widgets/WidgetRect.h"

namespace crash {

WidgetRect* WidgetGraphic::Rect() const { return GetComponent<WidgetRect>(); }

WidgetRect* WidgetGraphic::RectOrReport() {
  WidgetRect* rect = Rect();
  if (!rect && !m_ReportedNoRect) {
    // Never reset, so a component warns once at most, even if its rectangle comes and goes.
    m_ReportedNoRect = true;
    Log::Warning("widget " + Object().Path() + " has no WidgetRect and is not drawn");
  }
  return rect;
}

}  // namespace crash
