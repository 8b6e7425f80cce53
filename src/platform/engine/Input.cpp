/*
 * Keeps the input state that game code polls: keys, pointer buttons, touches and smoothed axes.
 * Device keys come in through PressKey and ReleaseKey, pass through the key map and end as game
 * keys, which the key queries read. BeginFrame must run before a frame's input is fed, since it
 * clears the one-frame down and up marks. Feeding calls also report to an observer, and Apply
 * plays such events back through the same calls.
 */
#include "platform/engine/Input.h"

#include <algorithm>
#include <cmath>

namespace crash {
namespace {
// Axis feel: the value moves 3 units a second towards the keys' target and snaps through 0
// when the direction reverses, which keeps steering responsive on a keyboard.
constexpr float kAxisSensitivity = 3.0f;
constexpr float kAxisGravity = 3.0f;
}  // namespace

// The tables are static, so the returned pointer stays valid; an unknown axis gives nullptr, which
// GetAxisRaw reads as 0.
const Input::AxisKeys* Input::FindAxis(std::string_view axis) {
  static const AxisKeys horizontal{{"A", "Left"}, {"D", "Right"}};
  static const AxisKeys vertical{{"S", "Down"}, {"W", "Up"}};
  if (axis == "Horizontal") return &horizontal;
  if (axis == "Vertical") return &vertical;
  return nullptr;
}

// The names are game keys, so the key map has already been applied. Fire1 also answers to pointer
// button 0, which the GetButton calls add themselves.
const std::vector<std::string>* Input::ButtonKeys(std::string_view button) {
  static const std::vector<std::string> fire1{"Left Ctrl"};
  static const std::vector<std::string> jump{"Space"};
  static const std::vector<std::string> cancel{"Escape"};
  static const std::vector<std::string> submit{"Return", "Keypad Enter"};
  if (button == "Fire1") return &fire1;
  if (button == "Jump") return &jump;
  if (button == "Cancel") return &cancel;
  if (button == "Submit") return &submit;
  return nullptr;
}

void Input::BeginFrame() {
  m_DeviceKeysDown.clear();
  m_KeysDown.clear();
  m_KeysUp.clear();
  std::fill(std::begin(m_PointerDown), std::end(m_PointerDown), false);
  std::fill(std::begin(m_PointerUp), std::end(m_PointerUp), false);
  // Ended touches are reported for one frame, then dropped; the rest become stationary.
  std::erase_if(m_Touches, [](const Touch& t) { return t.Phase == TouchPhase::Ended || t.Phase == TouchPhase::Canceled; });
  for (Touch& t : m_Touches) {
    t.Phase = TouchPhase::Stationary;
    t.DeltaPosition = {};
  }
}

namespace {
// Counts a feeding call for as long as it runs.
class FeedScope {
 public:
  explicit FeedScope(int& depth) : m_Depth(depth) { ++m_Depth; }
  ~FeedScope() { --m_Depth; }
  FeedScope(const FeedScope&) = delete;
  FeedScope& operator=(const FeedScope&) = delete;

 private:
  int& m_Depth;
};
}  // namespace

void Input::Notify(const InputEvent& event) const {
  // Silent inside SetTouch and Reset: the pointer calls they make follow from the reported event,
  // and playing it back makes them again.
  if (m_Observer && m_FeedDepth == 0) m_Observer(event);
}

// Key events carry game keys and so go past the key map, which makes playback independent of the
// key bindings.
void Input::Apply(const InputEvent& e) {
  switch (e.Kind) {
    case InputEventKind::KeyDown: return PressGameKey(e.Key);
    case InputEventKind::KeyUp: return ReleaseGameKey(e.Key);
    case InputEventKind::PointerMove: return MovePointer(e.Position);
    case InputEventKind::PointerDown: return PressPointer(e.Button);
    case InputEventKind::PointerUp: return ReleasePointer(e.Button);
    case InputEventKind::TouchChange: return SetTouch(e.Finger);
    case InputEventKind::ScreenSize: return SetScreenSize(e.Width, e.Height);
    case InputEventKind::Reset: return Reset();
  }
}

void Input::SetScreenSize(int width, int height) {
  // The window reports its size every frame; only a change is news.
  if (width != m_ScreenWidth || height != m_ScreenHeight)
    Notify({.Kind = InputEventKind::ScreenSize, .Width = width, .Height = height});
  m_ScreenWidth = width;
  m_ScreenHeight = height;
}

// An unmapped key stands for itself; a key mapped to an empty list presses nothing in the game.
std::vector<std::string> Input::GameKeysOf(const std::string& deviceKey) const {
  const auto it = m_KeyMap.find(deviceKey);
  return it == m_KeyMap.end() ? std::vector<std::string>{deviceKey} : it->second;
}

// Two device keys may map to one game key. `except` is the key being released, still listed as
// held at that moment.
bool Input::HeldByAnotherDevice(const std::string& gameKey, const std::string& except) const {
  for (const std::string& held : m_DeviceKeysHeld) {
    if (held == except) continue;
    const std::vector<std::string> keys = GameKeysOf(held);
    if (std::find(keys.begin(), keys.end(), gameKey) != keys.end()) return true;
  }
  return false;
}

void Input::PressKey(std::string_view key) {
  std::string k(key);
  // A repeated press of a held key ends here, so key repeat gives no second down mark.
  if (!m_DeviceKeysHeld.insert(k).second) return;
  m_DeviceKeysDown.push_back(k);
  // A game key that another device key already holds is not pressed again.
  for (const std::string& gameKey : GameKeysOf(k))
    if (!m_KeysHeld.count(gameKey)) PressGameKey(gameKey);
}

void Input::ReleaseKey(std::string_view key) {
  std::string k(key);
  if (m_DeviceKeysHeld.count(k) == 0) return;
  for (const std::string& gameKey : GameKeysOf(k))
    if (!HeldByAnotherDevice(gameKey, k)) ReleaseGameKey(gameKey);
  m_DeviceKeysHeld.erase(k);
}

void Input::PressGameKey(std::string_view key) {
  Notify({.Kind = InputEventKind::KeyDown, .Key = std::string(key)});
  std::string k(key);
  if (m_KeysHeld.insert(k).second) m_KeysDown.insert(k);
}

void Input::ReleaseGameKey(std::string_view key) {
  Notify({.Kind = InputEventKind::KeyUp, .Key = std::string(key)});
  std::string k(key);
  if (m_KeysHeld.erase(k) > 0) m_KeysUp.insert(k);
}

void Input::SetKeyMap(KeyMap map) {
  // Keys are released under the old map, or game keys pressed through it could stay held. The copy
  // is needed because ReleaseKey erases from the set being walked.
  const std::unordered_set<std::string> held = m_DeviceKeysHeld;
  for (const std::string& key : held) ReleaseKey(key);
  m_KeyMap = std::move(map);
}

std::vector<std::string> Input::DeviceKeysDown() const {
  return m_KeysCaptured ? std::vector<std::string>{} : m_DeviceKeysDown;
}

void Input::MovePointer(Vec2 position) {
  Notify({.Kind = InputEventKind::PointerMove, .Position = position});
  m_PointerPosition = position;
}

void Input::PressPointer(int button) {
  Notify({.Kind = InputEventKind::PointerDown, .Button = button});
  // Buttons out of range or already held change nothing, so holding one does not renew its down
  // mark.
  if (button < 0 || button >= kPointerButtons || m_PointerHeld[button]) return;
  m_PointerHeld[button] = true;
  m_PointerDown[button] = true;
}

void Input::ReleasePointer(int button) {
  Notify({.Kind = InputEventKind::PointerUp, .Button = button});
  if (button < 0 || button >= kPointerButtons || !m_PointerHeld[button]) return;
  m_PointerHeld[button] = false;
  m_PointerUp[button] = true;
}

void Input::SetTouch(const Touch& touch) {
  Notify({.Kind = InputEventKind::TouchChange, .Finger = touch});
  m_HasTouchScreen = true;
  // Opened after Notify, so the touch itself is reported and the pointer calls below are not.
  const FeedScope scope(m_FeedDepth);
  auto it = std::find_if(m_Touches.begin(), m_Touches.end(), [&](const Touch& t) { return t.FingerId == touch.FingerId; });
  if (it == m_Touches.end()) {
    m_Touches.push_back(touch);
  } else {
    *it = touch;
  }
  // The first finger is the pointer, so touch screens press the same widgets a mouse does.
  if (m_Touches.front().FingerId != touch.FingerId) return;
  // Moved first, so the press or release happens at the finger's position.
  MovePointer(touch.Position);
  if (touch.Phase == TouchPhase::Began) PressPointer(0);
  if (touch.Phase == TouchPhase::Ended || touch.Phase == TouchPhase::Canceled) ReleasePointer(0);
}

void Input::Reset() {
  Notify({.Kind = InputEventKind::Reset});
  const FeedScope scope(m_FeedDepth);
  // Keys held now get an up mark, as if let go; GetKeyUp can see it until the next BeginFrame.
  for (const std::string& k : m_KeysHeld) m_KeysUp.insert(k);
  m_KeysHeld.clear();
  m_DeviceKeysHeld.clear();
  // ReleasePointer skips buttons that are not held.
  for (int b = 0; b < kPointerButtons; ++b) ReleasePointer(b);
  m_Touches.clear();
  m_Axes.clear();
}

void Input::UpdateAxes(float dt) {
  if (m_KeysCaptured) return;  // the axes wait where they were
  for (const char* name : {"Horizontal", "Vertical"}) {
    float& value = m_Axes[name];
    value = StepAxis(value, GetAxisRaw(name), dt);
  }
}

// Moves value one step towards target. From 0.5 with target -1 over 0.1 s, the reversal first
// drops it to 0, then a step of 0.3 gives -0.3.
float Input::StepAxis(float value, float target, float seconds) {
  if (target != 0 && value != 0 && (target > 0) != (value > 0)) value = 0;
  const float step = (target != 0 ? kAxisSensitivity : kAxisGravity) * seconds;
  // Within one step the target is taken exactly, so the value neither overshoots nor trembles
  // around it: 0.9 with target 1 and step 0.3 gives 1.
  if (std::fabs(target - value) <= step) return target;
  return value + (target > value ? step : -step);
}

// While keys are captured these three queries answer no, yet presses and releases are still
// tracked. A key pressed and released in one frame shows both down and up but not held.
bool Input::GetKey(std::string_view key) const { return !m_KeysCaptured && m_KeysHeld.count(std::string(key)) > 0; }
bool Input::GetKeyDown(std::string_view key) const { return !m_KeysCaptured && m_KeysDown.count(std::string(key)) > 0; }
bool Input::GetKeyUp(std::string_view key) const { return !m_KeysCaptured && m_KeysUp.count(std::string(key)) > 0; }

float Input::GetAxisRaw(std::string_view axis) const {
  const AxisKeys* keys = FindAxis(axis);
  if (!keys) return 0;
  const bool negative = GetKey(keys->Negative[0]) || GetKey(keys->Negative[1]);
  const bool positive = GetKey(keys->Positive[0]) || GetKey(keys->Positive[1]);
  // Both directions held cancel out to 0.
  return (positive ? 1.0f : 0.0f) - (negative ? 1.0f : 0.0f);
}

// Capture hides the stored value instead of clearing it, so the axis resumes from there.
float Input::GetAxis(std::string_view axis) const {
  auto it = m_Axes.find(std::string(axis));
  return it == m_Axes.end() || m_KeysCaptured ? 0.0f : it->second;
}

bool Input::GetButton(std::string_view button) const {
  const auto* keys = ButtonKeys(button);
  if (!keys || m_KeysCaptured) return false;
  if (button == "Fire1" && m_PointerHeld[0]) return true;
  return std::any_of(keys->begin(), keys->end(), [&](const std::string& k) { return GetKey(k); });
}

bool Input::GetButtonDown(std::string_view button) const {
  const auto* keys = ButtonKeys(button);
  if (!keys || m_KeysCaptured) return false;
  if (button == "Fire1" && m_PointerDown[0]) return true;
  return std::any_of(keys->begin(), keys->end(), [&](const std::string& k) { return GetKeyDown(k); });
}

bool Input::GetButtonUp(std::string_view button) const {
  const auto* keys = ButtonKeys(button);
  if (!keys || m_KeysCaptured) return false;
  if (button == "Fire1" && m_PointerUp[0]) return true;
  return std::any_of(keys->begin(), keys->end(), [&](const std::string& k) { return GetKeyUp(k); });
}

// Key capture does not affect these pointer queries, though it does silence Fire1.
bool Input::GetPointerButton(int b) const { return b >= 0 && b < kPointerButtons && m_PointerHeld[b]; }
bool Input::GetPointerButtonDown(int b) const { return b >= 0 && b < kPointerButtons && m_PointerDown[b]; }
bool Input::GetPointerButtonUp(int b) const { return b >= 0 && b < kPointerButtons && m_PointerUp[b]; }

}  // namespace crash
