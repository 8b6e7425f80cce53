/*
 * Builds the modal overlay from scene objects and takes it down again. Show creates a canvas root
 * with a panel, four texts and a button, then holds game time and captures the keys; Hide undoes
 * both. Between the two only the root's id is kept, and parts are found again by their path below
 * it, so the object names used in Show must match those lookups.
 */
#include "platform/native/desktop/DesktopOverlay.h"

#include "platform/engine/World.h"
#include "platform/widgets/WidgetButton.h"
#include "platform/widgets/WidgetCanvas.h"
#include "platform/widgets/WidgetHitTester.h"
#include "platform/widgets/WidgetImage.h"
#include "platform/widgets/WidgetRect.h"
#include "platform/widgets/WidgetText.h"

namespace crash {
namespace {

constexpr Color kPanelColor{0.04f, 0.04f, 0.06f, 0.92f};
constexpr Color kLabelColor{1.0f, 0.8f, 0.2f, 1.0f};
constexpr Color kTextColor{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Color kButtonColor{0.3f, 0.3f, 0.36f, 1.0f};

/// Where a widget sits: anchored at `anchor` of its parent (and pivoting there), offset by `position`.
struct Place {
  Vec2 Anchor;
  Vec2 Position;
  Vec2 Size;
};

// Both anchors and the pivot get the same point, so the offset is measured between matching
// corners or centres: topRight with (-24, -20) puts the widget's top right corner 24 left of and
// 20 below the parent's.
SceneObject& AddWidget(World& world, SceneObject& parent, const char* name, const Place& place) {
  SceneObject& object = world.CreateObject(name, &parent);
  WidgetRect& rect = WidgetRect::Ensure(object);
  rect.SetAnchorMin(place.Anchor);
  rect.SetAnchorMax(place.Anchor);
  rect.SetPivot(place.Anchor);
  rect.SetAnchoredPosition(place.Position);
  rect.SetSizeDelta(place.Size);
  return object;
}

void AddText(World& world, SceneObject& parent, const char* name, const Place& place, const std::string& text,
             float fontSize, TextAlignment alignment, Color color) {
  WidgetText& widget = *AddWidget(world, parent, name, place).AddComponent<WidgetText>();
  widget.SetText(text);
  widget.FontSize = fontSize;
  widget.Alignment = alignment;
  widget.SetColor(color);
  // Texts do not take the pointer; the button's caption is as large as the button and would
  // otherwise lie in the way of the click.
  widget.RaycastTarget = false;
}

}  // namespace

void DesktopOverlay::Show(const Content& content, WidgetCallback<> onButton) {
  // Takes down the previous overlay first, so two roots are never live together and the old
  // button's callback goes with its widgets.
  Hide();
  SceneObject& root = m_World.CreateObjectInScene(kRootName, m_World.PersistentScene());
  m_Root = root.Id();
  WidgetRect::Ensure(root);
  root.AddComponent<WidgetCanvas>()->SortOrder = kSortOrder;
  root.AddComponent<WidgetHitTester>();

  SceneObject& panel = m_World.CreateObject("Panel", &root);
  WidgetRect::Ensure(panel).StretchOverParent();
  panel.AddComponent<WidgetImage>()->SetColor(kPanelColor);

  const Vec2 topLeft{0, 1}, topRight{1, 1}, centre{0.5f, 0.5f};
  AddText(m_World, panel, "Label", {topLeft, {24, -20}, {300, 40}}, content.Label, 28, TextAlignment::UpperLeft, kLabelColor);
  // Stays empty until SetCountdown, which therefore has to be called after Show.
  AddText(m_World, panel, "Countdown", {topRight, {-24, -20}, {200, 40}}, "", 28, TextAlignment::UpperRight, kTextColor);
  AddText(m_World, panel, "Title", {centre, {0, 60}, {1000, 80}}, content.Title, 48, TextAlignment::MiddleCenter, kTextColor);
  AddText(m_World, panel, "Body", {centre, {0, -60}, {1000, 160}}, content.Body, 28, TextAlignment::UpperCenter, kTextColor);

  // The countdown covers 20 to 60 below the panel's top edge, so starting at 72 leaves a gap of
  // 12.
  SceneObject& button = AddWidget(m_World, panel, "Button", {topRight, {-24, -72}, {160, 60}});
  button.AddComponent<WidgetImage>()->SetColor(kButtonColor);
  button.AddComponent<WidgetButton>()->OnClick.AddListener(onButton);
  AddText(m_World, button, "Text", {centre, {0, 0}, {160, 60}}, content.Button, 28, TextAlignment::MiddleCenter, kTextColor);
  SetModal(true);
}

void DesktopOverlay::Hide() {
  if (SceneObject* root = Root()) m_World.Destroy(*root);
  // Tests the id rather than the object: if something else destroyed the root, time and keys must
  // still be released. With no overlay up the id is 0 and Hide leaves both alone.
  if (m_Root != 0) SetModal(false);
  m_Root = 0;
}

void DesktopOverlay::SetModal(bool modal) {
  m_World.GetTime().SetHeld(modal);
  m_World.GetInput().SetKeysCaptured(modal);
}

void DesktopOverlay::SetCountdown(int seconds) {
  if (WidgetText* countdown = TextOf("Countdown")) countdown->SetText(std::to_string(seconds));
}

// Destruction is deferred, so a root already marked for it can still be found; it counts as gone,
// which makes IsShown false right after Hide.
SceneObject* DesktopOverlay::Root() const {
  SceneObject* root = m_Root ? m_World.FindObject(m_Root) : nullptr;
  return root && !root->IsDestroyRequested() ? root : nullptr;
}

SceneObject* DesktopOverlay::Button() const {
  SceneObject* root = Root();
  return root ? root->FindChild("Panel/Button") : nullptr;
}

std::string DesktopOverlay::Text(const std::string& name) const {
  const WidgetText* text = TextOf(name);
  return text ? text->Text() : std::string();
}

// The name may itself be a path: "Button/Text" becomes "Panel/Button/Text".
WidgetText* DesktopOverlay::TextOf(const std::string& name) const {
  SceneObject* root = Root();
  SceneObject* part = root ? root->FindChild("Panel/" + name) : nullptr;
  return part ? part->GetComponent<WidgetText>() : nullptr;
}

}  // namespace crash
