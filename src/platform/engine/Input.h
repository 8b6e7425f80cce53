#pragma once
// The input layer: what the player is doing this frame. The platform (SDL events, a script,
// the autopilot) feeds it; gameplay reads it. Keys are named as SDL names them ("W", "Space",
// "Escape", "Left", "Return"). Pointer positions are pixels with the origin at the bottom-left
// of the screen, y up. Touches also drive pointer 0, so widgets serve touch and mouse alike.
// An overlay that covers the game captures the keys: meanwhile keys, buttons and axes read as
// idle to every reader, and held keys count again once it lets go. The pointer is not
// captured: it goes on reaching widgets, the overlay's own first.
// An observer hears every feeding call that can change something (not BeginFrame, a screen size
// only when it changes) as an InputEvent; Apply feeds one back.
// Keys come in two kinds. A device key is what a keyboard or a gamepad names ("W", "Pad A"); a
// game key is what gameplay reads. The key map turns one into the other (a remapped keyboard, a
// gamepad button standing for keys): a device key not in the map is its own game key. Observers
// hear game keys, so a recording replays the same whatever the map was.

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/engine/InputEvent.h"
#include "platform/engine/Math.h"

namespace crash {

class Input {
 public:
  static constexpr int kPointerButtons = 3;

  /// Device key → the game keys it presses; an empty list makes the device key do nothing.
  using KeyMap = std::unordered_map<std::string, std::vector<std::string>>;

  // Feeding (platform side). Call BeginFrame before feeding a frame's events.
  void BeginFrame();
  /// A device key, through the key map.
  void PressKey(std::string_view key);
  void ReleaseKey(std::string_view key);
  /// A game key, past the key map (a driver that plays the game's own keys, a replay).
  void PressGameKey(std::string_view key);
  void ReleaseGameKey(std::string_view key);
  /// Lets go of every device key held (through the old map) and uses `map` from now on.
  void SetKeyMap(KeyMap map);
  const KeyMap& GetKeyMap() const { return m_KeyMap; }
  void MovePointer(Vec2 position);
  void PressPointer(int button);
  void ReleasePointer(int button);
  void SetTouch(const Touch& touch);
  void SetScreenSize(int width, int height);
  /// Advances the smoothed axes; the world calls it once a frame with the real delta.
  void UpdateAxes(float unscaledDeltaSeconds);
  /// One step of a smoothed axis from `value` towards `target` over `seconds`: how the keys'
  /// axes move (whoever mimics keys on a stick moves it the same way).
  static float StepAxis(float value, float target, float seconds);
  /// Releases every key, button and touch (focus lost, a new run).
  void Reset();
  /// Whether the screen takes touches (the platform says; a finger on it says so too).
  bool HasTouchScreen() const { return m_HasTouchScreen; }
  void SetHasTouchScreen(bool has) { m_HasTouchScreen = has; }
  bool KeysCaptured() const { return m_KeysCaptured; }
  void SetKeysCaptured(bool captured) { m_KeysCaptured = captured; }
  /// Feeds `event` as the call it stands for.
  void Apply(const InputEvent& event);
  /// Hears every feeding call from now on; an empty observer stops it.
  void SetObserver(std::function<void(const InputEvent&)> observer) { m_Observer = std::move(observer); }

  // Reading (gameplay side).
  bool GetKey(std::string_view key) const;
  bool GetKeyDown(std::string_view key) const;
  bool GetKeyUp(std::string_view key) const;
  bool AnyKeyDown() const { return !m_KeysDown.empty() || m_PointerDown[0]; }
  /// The device keys that went down this frame, in order (a key being bound reads the key itself).
  std::vector<std::string> DeviceKeysDown() const;
  /// "Horizontal" (A/D, Left/Right) or "Vertical" (W/S, Up/Down), smoothed, in [-1, 1].
  float GetAxis(std::string_view axis) const;
  /// The same axes without smoothing: -1, 0 or 1.
  float GetAxisRaw(std::string_view axis) const;
  /// "Fire1" (left pointer button or left Ctrl), "Jump" (Space), "Cancel" (Escape), "Submit" (Return).
  bool GetButton(std::string_view button) const;
  bool GetButtonDown(std::string_view button) const;
  bool GetButtonUp(std::string_view button) const;

  Vec2 PointerPosition() const { return m_PointerPosition; }
  bool GetPointerButton(int button) const;
  bool GetPointerButtonDown(int button) const;
  bool GetPointerButtonUp(int button) const;
  const std::vector<Touch>& Touches() const { return m_Touches; }
  int TouchCount() const { return static_cast<int>(m_Touches.size()); }
  int ScreenWidth() const { return m_ScreenWidth; }
  int ScreenHeight() const { return m_ScreenHeight; }

 private:
  struct AxisKeys {
    const char* Negative[2];
    const char* Positive[2];
  };
  static const AxisKeys* FindAxis(std::string_view axis);
  static const std::vector<std::string>* ButtonKeys(std::string_view button);
  /// Tells the observer, unless the call comes from inside another feeding call.
  void Notify(const InputEvent& event) const;

  /// The game keys `deviceKey` stands for.
  std::vector<std::string> GameKeysOf(const std::string& deviceKey) const;
  /// Whether a held device key other than `except` stands for `gameKey`.
  bool HeldByAnotherDevice(const std::string& gameKey, const std::string& except) const;

  KeyMap m_KeyMap;
  std::unordered_set<std::string> m_DeviceKeysHeld;
  std::vector<std::string> m_DeviceKeysDown;
  std::unordered_set<std::string> m_KeysHeld;
  std::unordered_set<std::string> m_KeysDown;
  std::unordered_set<std::string> m_KeysUp;
  std::unordered_map<std::string, float> m_Axes;
  Vec2 m_PointerPosition;
  bool m_PointerHeld[kPointerButtons] = {};
  bool m_PointerDown[kPointerButtons] = {};
  bool m_PointerUp[kPointerButtons] = {};
  std::vector<Touch> m_Touches;
  int m_ScreenWidth = 1280;
  int m_ScreenHeight = 720;
  bool m_KeysCaptured = false;
  bool m_HasTouchScreen = false;
  std::function<void(const InputEvent&)> m_Observer;
  /// Feeding calls under way: a touch moves and presses the pointer itself.
  int m_FeedDepth = 0;
};

}  // namespace crash
