/*
 * Builds the notice from code instead of a layout: a root with its own canvas, a coloured band and
 * three lines of text. Show creates it, and the component on the root counts down in Update and
 * destroys the root with all below it.
 */
#include "ui/SaveFailureNotice.h"

#include "platform/engine/Log.h"
#include "platform/engine/World.h"
#include "platform/widgets/WidgetCanvas.h"
#include "platform/widgets/WidgetImage.h"
#include "platform/widgets/WidgetRect.h"
#include "platform/widgets/WidgetText.h"
#include "ui/LocalizedString.h"

namespace crash {
namespace {

constexpr Color kBandColor{0.45f, 0.05f, 0.05f, 0.9f};
constexpr Color kTextColor{1.0f, 1.0f, 1.0f, 1.0f};
constexpr float kBandHeight = 150.0f;

/// A line of text across the band, `top` pixels below its upper edge.
void AddLine(World& world, SceneObject& band, const char* name, float top, float height, const std::string& text,
             float fontSize) {
  SceneObject& object = world.CreateObject(name, &band);
  WidgetRect& rect = WidgetRect::Ensure(object);
  // Anchored to the band's upper edge over its full width. The width delta of -48 leaves 24 pixels
  // free on either side, and `top` is negated because y grows upwards.
  rect.SetAnchorMin({0, 1});
  rect.SetAnchorMax({1, 1});
  rect.SetPivot({0.5f, 1});
  rect.SetAnchoredPosition({0, -top});
  rect.SetSizeDelta({-48, height});
  WidgetText& widget = *object.AddComponent<WidgetText>();
  widget.SetText(text);
  widget.FontSize = fontSize;
  widget.Alignment = TextAlignment::MiddleCenter;
  widget.SetColor(kTextColor);
  widget.RaycastTarget = false;
}

}  // namespace

void SaveFailureNotice::Show(World& world, const std::string& problem) {
  // A notice already on its way out is not destroyed a second time.
  if (SceneObject* shown = world.Find(kRootName); shown && !shown->IsDestroyRequested()) world.Destroy(*shown);
  // The key, not the shown title: the log reads the same in every language.
  Log::Info(std::string("SaveFailureNotice: ") + kTitleKey);
  // In the persistent scene the notice outlasts a change of level.
  SceneObject& root = world.CreateObjectInScene(kRootName, world.PersistentScene());
  WidgetRect::Ensure(root);
  root.AddComponent<WidgetCanvas>()->SortOrder = kSortOrder;
  root.AddComponent<SaveFailureNotice>();

  SceneObject& band = world.CreateObject("Band", &root);
  WidgetRect& rect = WidgetRect::Ensure(band);
  rect.SetAnchorMin({0, 1});
  rect.SetAnchorMax({1, 1});
  rect.SetPivot({0.5f, 1});
  rect.SetSizeDelta({0, kBandHeight});
  WidgetImage& image = *band.AddComponent<WidgetImage>();
  image.SetColor(kBandColor);
  image.RaycastTarget = false;
  // The lines take 10 to 60, 60 to 100 and 100 to 140 pixels, which fits the band's height of 150;
  // a taller line needs a taller band.
  AddLine(world, band, "Title", 10, 50, LocalizedString::Get(kTitleKey), 40);
  AddLine(world, band, "Body", 60, 40, LocalizedString::Get(kBodyKey), 28);
  AddLine(world, band, "Problem", 100, 40, problem, 20);
}

void SaveFailureNotice::Update() {
  // Unscaled time, so the notice also runs out while a pause holds the time scale at 0.
  m_SecondsLeft -= GetWorld().GetTime().UnscaledDeltaTime();
  if (m_SecondsLeft <= 0) GetWorld().Destroy(Object());
}

}  // namespace crash
