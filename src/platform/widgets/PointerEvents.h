#pragma once
// The pointer dispatcher: each frame it lays the widgets out, finds the topmost widget under
// each pointer and tells the widgets' listeners what the pointer did. The pointers are the mouse
// and, on a touch screen, every finger on it, each with its own press: one finger can hold a
// stick while another presses a button. While fingers are down the mouse is not heard (the first
// finger also moves the input layer's pointer 0, which would otherwise press twice). Add it to
// the world as a frame system; it runs in EarlyUpdate, so handlers run before the scene
// components' Update.
//
// Per frame and pointer, in order:
//   1. hover: objects of the hit widget's chain that were not hovered hear PointerEnter (deepest
//      first); those no longer hovered hear PointerExit
//   2. press (primary button went down, a finger touched): the nearest PointerDownListener up
//      the chain hears it; the press remembers the nearest up, click and drag listeners
//   3. drag: once the pointer has moved past DragThreshold pixels from the press (or at all, for
//      a drag listener that waives it), DragBegin, then Drag on every frame it moves
//   4. release (primary button came up, the finger lifted): PointerUp to the press's up
//      listener, PointerClick when the release is over the same click listener as the press
//      (not for a cancelled touch), DragEnd after a drag
//   5. a lifted finger also leaves: PointerExit for its hovered chain; the mouse pointer, left
//      where the last finger lifted, hovers nothing until the mouse moves or presses
// The hit test walks the widgets top first (see WidgetDrawOrder): only raycast targets on a
// canvas with a WidgetHitTester, outside any group that lets the pointer through. A target
// smaller on the screen than MinimumHitPixels is hit within a box of that size around its
// centre, so small buttons stay easy to hit with a finger. Secondary and middle buttons never
// press widgets. A press and release in the same frame is a click (a finger that touched and
// lifted between two frames too). The second press of a double click (within
// kDoubleClickSeconds of real time and kDoubleClickPixels of a click) whose click target is not
// the first click's belongs to what the first click took away (a list that opened the next
// screen): nothing hears it. Objects are remembered by id, so a widget destroyed mid-press is
// simply skipped.

#include <optional>
#include <utility>
#include <vector>

#include "platform/engine/FrameSystem.h"
#include "platform/engine/Math.h"
#include "platform/engine/SceneObject.h"
#include "platform/widgets/PointerEvent.h"
#include "platform/widgets/WidgetDrawOrder.h"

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
  /// The smallest touch target, millimetres on the screen each way.
  static constexpr float kMinimumHitMillimetres = 9;

  explicit PointerEvents(World& world) : m_World(world) {}

  /// Movement in screen pixels from the press before a drag begins.
  float DragThreshold = kDefaultDragThreshold;
  /// The smallest hit box of a target, screen pixels each way; 0: the targets' own rectangles.
  float MinimumHitPixels = 0;
  /// Sets MinimumHitPixels to kMinimumHitMillimetres on a screen of `dotsPerInch`.
  void SetScreenDensity(float dotsPerInch) { MinimumHitPixels = kMinimumHitMillimetres / 25.4f * dotsPerInch; }

  void EarlyUpdate(float /*scaledDeltaSeconds*/, float /*unscaledDeltaSeconds*/) override { Process(); }
  /// One frame of pointer handling (what EarlyUpdate runs).
  void Process();

  /// The topmost widget the pointer can hit at `screenPoint`, or nullptr. Lays the widgets out first.
  WidgetGraphic* HitTest(Vec2 screenPoint) const;
  /// The object of the widget under the first pointer (the mouse, or the first finger down) at
  /// the last Process, or nullptr.
  SceneObject* HoveredObject() const;
  /// Whether the first pointer was over a widget at the last Process (gameplay ignores such clicks).
  bool IsPointerOverWidget() const { return HoveredObject() != nullptr; }
  /// The object that heard the first pointer's current press's PointerDown, or nullptr.
  SceneObject* PressedObject() const;
  bool IsDragging() const;

 private:
  struct Press {
    bool Active = false;
    bool Dragging = false;
    bool EligibleForClick = false;
    bool UsesThreshold = true;
    ObjectId Down = 0, Up = 0, Click = 0, Drag = 0;
  };
  /// One pointer's state across frames: the mouse's, or one finger's.
  struct Pointer {
    std::vector<ObjectId> Hovered;  // the hovered chain, deepest first
    ObjectId HitId = 0;
    Press Current;
    Vec2 PressPosition;
    Vec2 LastPosition;
    bool HasLastPosition = false;
  };
  /// What one pointer did this frame.
  struct Frame {
    Vec2 Position;
    bool Down = false, Up = false, Held = false;
    bool Cancelled = false;    // a touch the system took away: no click
    bool HoverNothing = false;
    bool LeaveAfter = false;   // a lifted finger leaves its hovered chain
  };
  using DrawOrder = std::vector<WidgetDrawOrder::Entry>;

  static WidgetGraphic* HitTestIn(const DrawOrder& order, Vec2 screenPoint, float minimumHitPixels);
  void ProcessMouse(const DrawOrder& order);
  void ProcessFingers(const DrawOrder& order);
  void ProcessPointer(Pointer& p, const Frame& f, const DrawOrder& order);
  void UpdateHover(Pointer& p, SceneObject* hit, const PointerEvent& e);
  void BeginPress(Pointer& p, SceneObject* hit, PointerEvent& e);
  /// Whether a press on `click` now is the second half of a double click begun elsewhere.
  bool EndsDoubleClickElsewhere(ObjectId click, Vec2 position) const;
  void UpdateDrag(Pointer& p, const PointerEvent& e);
  void EndPress(Pointer& p, SceneObject* hit, const PointerEvent& e);
  void LeaveAll(Pointer& p, const PointerEvent& e);
  /// The mouse or the first finger: what the one-pointer queries answer for.
  const Pointer& First() const;

  World& m_World;
  Pointer m_Mouse;
  /// The fingers down, in the order they touched.
  std::vector<std::pair<int, Pointer>> m_Fingers;
  /// The last pointer to move or press was a finger (the mouse hovers nothing meanwhile).
  bool m_TouchMode = false;
  struct LastClick {
    ObjectId Click = 0;
    Vec2 Position;
    double Time = 0;
  };
  std::optional<LastClick> m_LastClick;
};

}  // namespace crash
