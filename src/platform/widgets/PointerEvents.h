#pragma once
// The pointer dispatcher: each frame it lays the widgets out, finds the topmost widget under
// the pointer and tells the widgets' listeners what the pointer did. Add it to the world as a
// frame system; it runs in EarlyUpdate, so handlers run before the scene components' Update.
//
// Per frame, in order:
//   1. hover: objects of the hit widget's chain that were not hovered hear PointerEnter (deepest
//      first); those no longer hovered hear PointerExit
//   2. press (primary button went down): the nearest PointerDownListener up the chain hears it;
//      the press remembers the nearest up, click and drag listeners
//   3. drag: once the pointer has moved past DragThreshold pixels from the press (or at all, for
//      a drag listener that waives it), DragBegin, then Drag on every frame it moves
//   4. release (primary button came up): PointerUp to the press's up listener, PointerClick when
//      the release is over the same click listener as the press, DragEnd after a drag
//   5. a finger lifted off the screen also leaves: PointerExit for the hovered chain
// The hit test walks the widgets top first (see WidgetDrawOrder): only raycast targets on a
// canvas with a WidgetHitTester, outside any group that lets the pointer through. Secondary
// and middle buttons never press widgets. A press and release in the same frame is a click.
// The second press of a double click (within kDoubleClickSeconds of real time and
// kDoubleClickPixels of a click) whose click target is not the first click's belongs to what
// the first click took away (a list that opened the next screen): nothing hears it.
// Objects are remembered by id, so a widget destroyed mid-press is simply skipped.

#include <optional>
#include <vector>

#include "platform/engine/FrameSystem.h"
#include "platform/engine/Math.h"
#include "platform/engine/SceneObject.h"
#include "platform/widgets/PointerEvent.h"

namespace crash {

class World;
class WidgetGraphic;

class PointerEvents : public FrameSystem {
 public:
  /// Where the dispatcher usually sits among the frame systems: after the framework's own update.
  static constexpr int kFrameOrder = 1000;
  static constexpr float kDefaultDragThreshold = 10;
  static constexpr double kDoubleClickSeconds = 0.5;
  static constexpr float kDoubleClickPixels = 8;

  explicit PointerEvents(World& world) : m_World(world) {}

  /// Movement in screen pixels from the press before a drag begins.
  float DragThreshold = kDefaultDragThreshold;

  void EarlyUpdate(float /*scaledDeltaSeconds*/, float /*unscaledDeltaSeconds*/) override { Process(); }
  /// One frame of pointer handling (what EarlyUpdate runs).
  void Process();

  /// The topmost widget the pointer can hit at `screenPoint`, or nullptr. Lays the widgets out first.
  WidgetGraphic* HitTest(Vec2 screenPoint) const;
  /// The object of the widget under the pointer at the last Process, or nullptr.
  SceneObject* HoveredObject() const;
  /// Whether the pointer was over a widget at the last Process (gameplay ignores such clicks).
  bool IsPointerOverWidget() const { return HoveredObject() != nullptr; }
  /// The object that heard the current press's PointerDown, or nullptr.
  SceneObject* PressedObject() const;
  bool IsDragging() const { return m_Press.Active && m_Press.Dragging; }

 private:
  struct Press {
    bool Active = false;
    bool Dragging = false;
    bool EligibleForClick = false;
    bool UsesThreshold = true;
    ObjectId Down = 0, Up = 0, Click = 0, Drag = 0;
  };

  void UpdateHover(SceneObject* hit, const PointerEvent& e);
  void BeginPress(SceneObject* hit, PointerEvent& e);
  /// Whether a press on `click` now is the second half of a double click begun elsewhere.
  bool EndsDoubleClickElsewhere(ObjectId click, Vec2 position) const;
  void UpdateDrag(const PointerEvent& e);
  void EndPress(SceneObject* hit, const PointerEvent& e);
  void LeaveAll(const PointerEvent& e);
  /// Whether the pointer follows a finger now or did last (then nothing is hovered once it lifts).
  void UpdateTouchMode(bool pointerMovedOrPressed);
  bool FingerLifted() const;

  World& m_World;
  std::vector<ObjectId> m_Hovered;  // the hovered chain, deepest first
  ObjectId m_HitId = 0;
  Press m_Press;
  Vec2 m_PressPosition;
  Vec2 m_LastPosition;
  bool m_HasLastPosition = false;
  bool m_TouchMode = false;
  struct LastClick {
    ObjectId Click = 0;
    Vec2 Position;
    double Time = 0;
  };
  std::optional<LastClick> m_LastClick;
};

}  // namespace crash
