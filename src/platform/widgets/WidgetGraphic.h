#pragma once
// The base of every widget that draws: a colour, a run-time tint (what buttons fade when
// hovered or pressed) and whether the pointer can hit it. A graphic draws when its object has a
// WidgetRect and lies under an enabled canvas; its final alpha also carries every enclosing
// WidgetGroup's alpha.

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/widgets/WidgetMesh.h"

namespace crash {

class WidgetRect;

class WidgetGraphic : public Component {
 public:
  /// The pointer can hit this widget (and so the widgets and handlers it sits in).
  bool RaycastTarget = true;

  Color GetColor() const { return m_Color; }
  void SetColor(Color color) { m_Color = color; }
  /// Multiplies the colour; set by buttons, toggles and sliders for their states, 1 otherwise.
  Color Tint() const { return m_Tint; }
  void SetTint(Color tint) { m_Tint = tint; }

  /// The rectangle on this object, or nullptr (then the graphic draws nothing).
  WidgetRect* Rect() const;
  /// The same; a missing rectangle is reported once as a warning naming the object.
  WidgetRect* RectOrReport();

  /// Appends this widget's quads in its own space. `pixelsPerUnit` is screen pixels per local
  /// unit, for widgets that rasterise (text). Colours carry GetColor() but not the tint.
  virtual void BuildMesh(WidgetMesh& mesh, float pixelsPerUnit) = 0;

 private:
  Color m_Color{1, 1, 1, 1};
  Color m_Tint{1, 1, 1, 1};
  bool m_ReportedNoRect = false;
};

}  // namespace crash
