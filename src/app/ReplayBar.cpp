/*
 * Builds the replay's controls once, as widgets in the persistent scene, and afterwards reaches
 * them by object id. The root holds two separate parts: the band with title, buttons and hint, and
 * the take-over notice. Show refreshes the texts and runs the notice's clock, so it has to be
 * called for each shown frame. ButtonAt turns a screen point into a command while the band is up;
 * TakeOver swaps the band for the notice, which Show later hides.
 */
#include "app/ReplayBar.h"

#include <cstdio>
#include <iterator>

#include "flow/GameEntry.h"
#include "platform/engine/World.h"
#include "platform/framework/LocalizationService.h"
#include "platform/widgets/WidgetCanvas.h"
#include "platform/widgets/WidgetImage.h"
#include "platform/widgets/WidgetRect.h"
#include "platform/widgets/WidgetText.h"

namespace crash {
namespace {

constexpr Color kBandColor{0.06f, 0.10f, 0.20f, 0.85f};
constexpr Color kButtonColor{0.48f, 0.36f, 1.0f, 0.95f};
constexpr Color kNoticeColor{1.0f, 0.79f, 0.25f, 1.0f};
constexpr Color kTextColor{1, 1, 1, 1};
// Low in the middle, above the keys hint and clear of the clock and the sticks.
constexpr float kBandWidth = 820, kBandHeight = 150, kBandBottom = 66;
constexpr float kButtonWidth = 116, kButtonHeight = 54, kButtonGap = 12;

// Both anchors go to the same point, so the widget keeps the size given here instead of stretching
// with its parent.
WidgetRect& Place(SceneObject& object, Vec2 anchor, Vec2 position, Vec2 size) {
  WidgetRect& rect = WidgetRect::Ensure(object);
  rect.SetAnchorMin(anchor);
  rect.SetAnchorMax(anchor);
  rect.SetAnchoredPosition(position);
  rect.SetSizeDelta(size);
  return rect;
}

SceneObject& AddText(World& world, SceneObject& parent, const char* name, Vec2 anchor, Vec2 position, Vec2 size,
                     float fontSize, Color colour) {
  SceneObject& object = world.CreateObject(name, &parent);
  Place(object, anchor, position, size);
  WidgetText& text = *object.AddComponent<WidgetText>();
  text.FontSize = fontSize;
  text.Alignment = TextAlignment::MiddleCenter;
  text.SetColor(colour);
  text.RaycastTarget = false;
  return object;
}

/// The dictionary's text of `key`, or `fallback` before the dictionary is loaded.
std::string Text(const char* key, const char* fallback) {
  // Readiness is asked first, so the localization service is not touched before it exists. A key
  // the dictionary lacks also gets the fallback.
  if (!GameEntry::IsReady() || !GameEntry::Localization().HasRawString(key)) return fallback;
  return GameEntry::Localization().GetString(key);
}

// Speeds below 1 keep two decimals and the others none: 0.25 gives "0.25x" and 2 gives "2x". A
// fractional speed above 1 would be shown rounded.
std::string SpeedText(float speed) {
  char text[16];
  std::snprintf(text, sizeof text, speed < 1 ? "%.2fx" : "%.0fx", speed);
  return text;
}

}  // namespace

ReplayBar::ReplayBar(World& world) : m_World(world) {
  SceneObject& root = world.CreateObjectInScene(kRootName, world.PersistentScene());
  WidgetRect::Ensure(root);
  root.AddComponent<WidgetCanvas>()->SortOrder = kSortOrder;

  SceneObject& band = world.CreateObject("Band", &root);
  m_Band = band.Id();
  // The position is that of the band's middle: 66 + 150 / 2 = 141 puts its lower edge at 66.
  Place(band, {0.5f, 0}, {0, kBandBottom + kBandHeight / 2}, {kBandWidth, kBandHeight});
  WidgetImage& image = *band.AddComponent<WidgetImage>();
  image.SetColor(kBandColor);
  image.RaycastTarget = false;
  m_Title = AddText(world, band, "Title", {0.5f, 1}, {0, -24}, {kBandWidth, 40}, 28, kNoticeColor).Id();
  const struct { const char* Name; ReplayCommand Command; } buttons[] = {
      {"Slow", ReplayCommand::Slow}, {"Normal", ReplayCommand::Normal}, {"Fast", ReplayCommand::Fast},
      {"Pause", ReplayCommand::Pause}, {"Camera", ReplayCommand::Camera}, {"Back", ReplayCommand::Leave}};
  const float step = kButtonWidth + kButtonGap;
  // Centres the row on the band. With six buttons and a step of 116 + 12 = 128, the first is at
  // -128 * 5 / 2 = -320 and the last at 320; half a button more makes 378, inside the band's half
  // width of 410.
  const float first = -step * static_cast<float>(std::size(buttons) - 1) / 2;
  for (std::size_t i = 0; i < std::size(buttons); ++i)
    AddButton(band, buttons[i].Name, first + step * static_cast<float>(i), buttons[i].Command);
  m_Hint = AddText(world, band, "Hint", {0.5f, 0}, {0, 18}, {kBandWidth, 26}, 18, {1, 1, 1, 0.8f}).Id();
  // Child of the root and not of the band, so that it can show after TakeOver has switched the
  // band off.
  SceneObject& notice = world.CreateObject("TakeOver", &root);
  Place(notice, {0.5f, 0.5f}, {0, 120}, {1040, 110});
  WidgetImage& plate = *notice.AddComponent<WidgetImage>();
  plate.SetColor(kBandColor);
  plate.RaycastTarget = false;
  m_NoticeText = AddText(world, notice, "Text", {0.5f, 0.5f}, {0, 0}, {1000, 90}, 60, kNoticeColor).Id();
  notice.SetActive(false);
  m_Notice = notice.Id();
}

SceneObject& ReplayBar::AddButton(SceneObject& band, const char* name, float x, ReplayCommand command) {
  SceneObject& button = m_World.CreateObject(name, &band);
  Place(button, {0.5f, 0.5f}, {x, 2}, {kButtonWidth, kButtonHeight});
  WidgetImage& image = *button.AddComponent<WidgetImage>();
  image.SetColor(kButtonColor);
  image.RaycastTarget = false;
  SceneObject& caption = AddText(m_World, button, "Caption", {0.5f, 0.5f}, {0, 0}, {kButtonWidth, kButtonHeight}, 24,
                                 kTextColor);
  // ButtonAt searches this list, so a button left out of it could be seen but not pressed. The
  // Pause and Camera captions depend on the state, so only their ids are kept here and Show writes
  // the words.
  m_Buttons.push_back({button.Id(), command});
  if (command == ReplayCommand::Pause) m_PauseCaption = caption.Id();
  if (command == ReplayCommand::Camera) m_CameraCaption = caption.Id();
  if (command == ReplayCommand::Slow) SetText(caption.Id(), SpeedText(0.25f));
  if (command == ReplayCommand::Normal) SetText(caption.Id(), SpeedText(1));
  if (command == ReplayCommand::Fast) SetText(caption.Id(), SpeedText(2));
  if (command == ReplayCommand::Leave) SetText(caption.Id(), "Esc");
  return button;
}

// An id that finds no object, or an object without a WidgetText, is passed over silently.
void ReplayBar::SetText(ObjectId object, const std::string& text) const {
  SceneObject* found = m_World.FindObject(object);
  if (WidgetText* widget = found ? found->GetComponent<WidgetText>() : nullptr) widget->SetText(text);
}

// Texts are looked up again on each call, so fallbacks give way once the dictionary is loaded.
// Paused at 0.25, the title reads "回放  0.25x  · 已暂停".
void ReplayBar::Show(const State& state, float realSeconds) {
  std::string title = Text("Replay.Title", "回放") + "  " + SpeedText(state.Speed);
  if (state.Paused) title += "  · " + Text("Replay.Paused", "已暂停");
  if (state.Ended) title += "  · " + Text("Replay.Ended", "回放结束");
  SetText(m_Title, title);
  // The caption names what a press will do, not the present state: while paused it offers play.
  // The camera caption works the same way.
  SetText(m_PauseCaption, state.Paused ? Text("Replay.Play", "播放") : Text("Replay.Pause", "暂停"));
  SetText(m_CameraCaption, state.Orbiting ? Text("Replay.RideCamera", "跟随") : Text("Replay.OrbitCamera", "环绕"));
  SetText(m_Hint, Text("Replay.Keys", "1 / 2 / 3 速度 · P 暂停 · O 镜头 · Esc 返回 · 驾驶键接管"));
  SetText(m_NoticeText, Text("Replay.TakeOver", "接管！现在由你驾驶"));
  // Zero or less means no notice is running. Otherwise the time left shrinks by real seconds,
  // whatever the replay's speed, and the call that brings it to zero hides the notice.
  if (m_NoticeLeft <= 0) return;
  m_NoticeLeft -= realSeconds;
  if (m_NoticeLeft <= 0)
    if (SceneObject* notice = m_World.FindObject(m_Notice)) notice->SetActive(false);
}

std::optional<ReplayCommand> ReplayBar::ButtonAt(Vec2 screenPoint) const {
  const SceneObject* band = m_World.FindObject(m_Band);
  // Buttons keep their rectangles when the band is hidden, so without this test they could still
  // be hit after a take-over.
  if (!band || !band->ActiveInHierarchy()) return std::nullopt;
  for (const Button& button : m_Buttons) {
    SceneObject* object = m_World.FindObject(button.Object);
    WidgetRect* rect = object ? object->GetComponent<WidgetRect>() : nullptr;
    if (rect && rect->ContainsScreenPoint(screenPoint)) return button.Command;
  }
  return std::nullopt;
}

// A second call starts the notice's time afresh. No method of the bar brings the band back.
void ReplayBar::TakeOver() {
  if (SceneObject* band = m_World.FindObject(m_Band)) band->SetActive(false);
  if (SceneObject* notice = m_World.FindObject(m_Notice)) notice->SetActive(true);
  m_NoticeLeft = kTakeOverSeconds;
}

}  // namespace crash
