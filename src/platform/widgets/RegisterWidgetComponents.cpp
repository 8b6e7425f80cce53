/*
 * Tells the component registry how to fill widgets from a layout file: a type name, then for each
 * key either a member to write or a small function that calls a setter. RegisterWidgetComponents
 * fetches the shared registry and hands it to three groups in turn: layout, graphics and controls.
 * Fields common to a family of widgets come from the templates GraphicFields, SelectableFields and
 * LayoutCallFields, which append to the builder that Register returned. Single references to other
 * scene objects are kept as ids, not pointers.
 */
#include "platform/widgets/RegisterWidgetComponents.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/widgets/WidgetButton.h"
#include "platform/widgets/WidgetCanvas.h"
#include "platform/widgets/WidgetGroup.h"
#include "platform/widgets/WidgetHitTester.h"
#include "platform/widgets/WidgetImage.h"
#include "platform/widgets/WidgetRect.h"
#include "platform/widgets/WidgetSlider.h"
#include "platform/widgets/WidgetText.h"
#include "platform/widgets/WidgetToggle.h"
#include "platform/widgets/WidgetToggleGroup.h"

namespace crash {
namespace {
// An empty reference becomes id 0, so whoever resolves the id later has to read 0 as "no object".
ObjectId IdOf(SceneObject* o) { return o ? o->Id() : 0; }
}  // namespace

// The field tables; a friend of the widgets whose layout fields are private raw values that
// their Start settles (so a file may list fields in any order).
class WidgetRegistration {
 public:

// The colour goes through SetColor of the concrete widget, while raycastTarget is written straight
// into the WidgetGraphic member, so T has to derive from WidgetGraphic.
template <class T> static void GraphicFields(ComponentTypeBuilder<T>& b) {
  b.template Property<Color>("color", [](T& g, const Color& c) { g.SetColor(c); })
      .template Field<bool>("raycastTarget", &WidgetGraphic::RaycastTarget);
}

// T has to derive from WidgetSelectable, which owns these members. Enum gets names without values,
// so the order of the transition names has to follow SelectableTransition.
template <class T> static void SelectableFields(ComponentTypeBuilder<T>& b) {
  b.template Field<bool>("interactable", &WidgetSelectable::m_Interactable)
      .template Enum<SelectableTransition>("transition", &WidgetSelectable::Transition, {"None", "ColorTint"})
      .template Field<Color>("normalColor", &WidgetSelectable::NormalColor)
      .template Field<Color>("highlightedColor", &WidgetSelectable::HighlightedColor)
      .template Field<Color>("pressedColor", &WidgetSelectable::PressedColor)
      .template Field<Color>("disabledColor", &WidgetSelectable::DisabledColor)
      .template Field<float>("fadeDuration", &WidgetSelectable::FadeDuration)
      .template Property<SceneObject*>("targetGraphic", [](T& s, SceneObject* const& o) { s.m_TargetGraphic = IdOf(o); });
}

// Adds two keys per event: with name "onClick" they are "onClickTargets" and "onClickMessages".
// The lambdas capture a pointer to member, not an event, so one registration serves every instance
// of T. A is deduced from the event's type, which lets the argument-less OnClick and events with
// arguments share this code. Each list is handed over by its own call, so either may arrive first.
template <class T, class... A> static void LayoutCallFields(ComponentTypeBuilder<T>& b, const std::string& name, WidgetEvent<A...> T::*event) {
  b.template Property<std::vector<SceneObject*>>(name + "Targets", [event](T& w, const std::vector<SceneObject*>& targets) {
     (w.*event).SetLayoutTargets(targets);
   }).template Property<std::vector<std::string>>(name + "Messages", [event](T& w, const std::vector<std::string>& messages) {
    (w.*event).SetLayoutMessages(messages);
  });
}

static void RegisterLayout(ComponentRegistry& r) {
  r.Register<WidgetRect>("WidgetRect")
      .Property<Vec2>("anchorMin", [](WidgetRect& w, const Vec2& v) { w.SetAnchorMin(v); })
      .Property<Vec2>("anchorMax", [](WidgetRect& w, const Vec2& v) { w.SetAnchorMax(v); })
      .Property<Vec2>("pivot", [](WidgetRect& w, const Vec2& v) { w.SetPivot(v); })
      .Property<Vec2>("anchoredPosition", [](WidgetRect& w, const Vec2& v) { w.SetAnchoredPosition(v); })
      .Property<Vec2>("sizeDelta", [](WidgetRect& w, const Vec2& v) { w.SetSizeDelta(v); });
  // Canvas settings are written directly into public members, whereas the WidgetRect fields above
  // pass through setters.
  r.Register<WidgetCanvas>("WidgetCanvas")
      .Field("sortOrder", &WidgetCanvas::SortOrder)
      .Field("overrideSorting", &WidgetCanvas::OverrideSorting)
      .Field("referenceResolution", &WidgetCanvas::ReferenceResolution)
      .Field("matchWidthOrHeight", &WidgetCanvas::MatchWidthOrHeight)
      .Field("scaleWithScreenSize", &WidgetCanvas::ScaleWithScreenSize);
  // Has no fields: a layout file can add the component but finds nothing to set on it.
  r.Register<WidgetHitTester>("WidgetHitTester");
  r.Register<WidgetGroup>("WidgetGroup")
      .Field("alpha", &WidgetGroup::Alpha)
      .Field("interactable", &WidgetGroup::Interactable)
      .Field("blocksRaycasts", &WidgetGroup::BlocksRaycasts)
      .Field("ignoreParentGroups", &WidgetGroup::IgnoreParentGroups);
}

static void RegisterGraphics(ComponentRegistry& r) {
  // GraphicFields takes the builder by non-const reference, so it is held in a variable before the
  // image's own fields are chained on.
  auto image = r.Register<WidgetImage>("WidgetImage");
  GraphicFields(image);
  // Files write "imageType": a component's "type" key names the component itself.
  image.Property<std::string>("sprite", [](WidgetImage& w, const std::string& name) { w.SetSpriteName(name); })
      .Enum("type", &WidgetImage::Type, {"Simple", "Sliced"})
      .Enum("imageType", &WidgetImage::Type, {"Simple", "Sliced"});

  auto text = r.Register<WidgetText>("WidgetText");
  GraphicFields(text);
  // Text and font name go through setters; the rest are members of TextStyle, reached through
  // WidgetText. The alignment names stand in the order of the TextAlignment enumerators, and
  // TextLayout also computes row and column from that order, so change all three together.
  text.Property<std::string>("text", [](WidgetText& w, const std::string& s) { w.SetText(s); })
      .Property<std::string>("font", [](WidgetText& w, const std::string& name) { w.SetFontName(name); })
      .Field<float>("fontSize", &TextStyle::FontSize)
      .Enum<TextAlignment>("alignment", &TextStyle::Alignment,
                           {"UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter", "MiddleRight",
                            "LowerLeft", "LowerCenter", "LowerRight"})
      .Field<bool>("wrap", &TextStyle::Wrap)
      .Field<bool>("truncate", &TextStyle::Truncate)
      .Field<float>("lineSpacing", &TextStyle::LineSpacing)
      .Field<bool>("bestFit", &TextStyle::BestFit)
      .Field<float>("minSize", &TextStyle::MinSize)
      .Field<float>("maxSize", &TextStyle::MaxSize);
}

static void RegisterControls(ComponentRegistry& r) {
  auto button = r.Register<WidgetButton>("WidgetButton");
  SelectableFields(button);
  LayoutCallFields(button, "onClick", &WidgetButton::OnClick);

  auto toggle = r.Register<WidgetToggle>("WidgetToggle");
  SelectableFields(toggle);
  LayoutCallFields(toggle, "onValueChanged", &WidgetToggle::OnValueChanged);
  // Writes the raw state, so loading a toggle that starts on does not itself invoke
  // OnValueChanged. The checkmark and group are stored as ids.
  toggle.Field("isOn", &WidgetToggle::m_IsOn)
      .Property<SceneObject*>("checkmark", [](WidgetToggle& t, SceneObject* const& o) { t.m_Checkmark = IdOf(o); })
      .Property<SceneObject*>("group", [](WidgetToggle& t, SceneObject* const& o) { t.m_GroupObject = IdOf(o); });

  r.Register<WidgetToggleGroup>("WidgetToggleGroup").Field("allowSwitchOff", &WidgetToggleGroup::AllowSwitchOff);

  auto slider = r.Register<WidgetSlider>("WidgetSlider");
  SelectableFields(slider);
  LayoutCallFields(slider, "onValueChanged", &WidgetSlider::OnValueChanged);
  // Range, rounding and value are stored as they come, with no clamping here: a value of 5 listed
  // before a maxValue of 10 is still 5 when the maximum arrives.
  slider.Field("minValue", &WidgetSlider::m_MinValue)
      .Field("maxValue", &WidgetSlider::m_MaxValue)
      .Field("wholeNumbers", &WidgetSlider::m_WholeNumbers)
      .Field("value", &WidgetSlider::m_Value)
      .Enum("direction", &WidgetSlider::Direction, {"LeftToRight", "RightToLeft", "BottomToTop", "TopToBottom"})
      .Property<SceneObject*>("fillRect", [](WidgetSlider& s, SceneObject* const& o) { s.m_FillRect = IdOf(o); })
      .Property<SceneObject*>("handleRect", [](WidgetSlider& s, SceneObject* const& o) { s.m_HandleRect = IdOf(o); });
}

};

// The three groups register separate types and do not depend on each other's order.
void RegisterWidgetComponents() {
  ComponentRegistry& registry = ComponentRegistry::Instance();
  WidgetRegistration::RegisterLayout(registry);
  WidgetRegistration::RegisterGraphics(registry);
  WidgetRegistration::RegisterControls(registry);
}

}  // namespace crash
