/*
 * Keeps one key per control and translates between the player's keys and the game's. m_Keys runs
 * parallel to kActions, so an index found by IndexOf serves both. The game side is expressed in
 * default keys: KeyMap sends each chosen key to its control's default key, and FromKeyMap reads
 * such a map back. Load and Bind refuse reserved keys and keys already held by another control,
 * while Store writes only what differs from the defaults.
 */
#include "flow/ControlBindings.h"

#include <algorithm>
#include <array>
#include <initializer_list>

#include "platform/engine/Log.h"
#include "platform/framework/SettingStore.h"

namespace crash {
namespace {

// The row number is the index into m_Keys. Default keys must stay distinct, because FromKeyMap
// recognises a control by its default key alone.
constexpr std::array kActions = {
    ControlAction{"Forward", "Controls.Forward", "W"},
    ControlAction{"Back", "Controls.Back", "S"},
    ControlAction{"Left", "Controls.Left", "A"},
    ControlAction{"Right", "Controls.Right", "D"},
    ControlAction{"Jump", "Controls.Jump", "Space"},
    ControlAction{"SpeedUp", "Controls.SpeedUp", "Left Shift"},
    ControlAction{"BackFlip", "Controls.BackFlip", "N"},
    ControlAction{"TurnAround", "Controls.TurnAround", "M"},
    ControlAction{"ShiftRight", "Controls.ShiftRight", "B"},
    ControlAction{"Hold", "Controls.Hold", "Slash"},
    ControlAction{"Manual", "Controls.Manual", "2"},
    ControlAction{"RearBrake", "Controls.RearBrake", "X"},
    ControlAction{"Reverse", "Controls.Reverse", "C"},
    ControlAction{"LeanForward", "Controls.LeanForward", "I"},
    ControlAction{"LeanBack", "Controls.LeanBack", "K"},
    ControlAction{"LeanLeft", "Controls.LeanLeft", "J"},
    ControlAction{"LeanRight", "Controls.LeanRight", "L"},
    ControlAction{"Upright", "Controls.Upright", "R"},
    ControlAction{"BackToStart", "Controls.BackToStart", "T"},
};

// No default key may appear here, since Load falls back to defaults without testing them against
// this list.
constexpr std::array<std::string_view, 7> kReserved = {"Escape", "Return", "Keypad Enter", "Up", "Down", "Left", "Right"};

// GameKeys are the keys the game reads, not the player's choices, so rebinding a keyboard key
// leaves the pad layout alone.
struct PadKeys {
  std::string_view PadKey;
  std::initializer_list<std::string_view> GameKeys;
};

// The left stick and the triggers drive, the right stick shifts the rider's weight, the face
// buttons and shoulders do the stunts (the right shoulder also speeds the car up), B and Start
// go back or pause.
const PadKeys kPadKeys[] = {
    {"Pad Left Stick Up", {"W"}},        {"Pad Left Stick Down", {"S"}},   {"Pad Left Stick Left", {"A"}},
    {"Pad Left Stick Right", {"D"}},     {"Pad Right Trigger", {"W"}},     {"Pad Left Trigger", {"S"}},
    {"Pad Right Stick Up", {"I"}},       {"Pad Right Stick Down", {"K"}},  {"Pad Right Stick Left", {"J"}},
    {"Pad Right Stick Right", {"L"}},    {"Pad A", {"Space"}},             {"Pad X", {"N"}},
    {"Pad Y", {"M"}},                    {"Pad Left Shoulder", {"B"}},     {"Pad Right Shoulder", {"Left Shift", "Slash"}},
    {"Pad Left Stick", {"2"}},           {"Pad Right Stick", {"X"}},       {"Pad Back", {"R"}},
    {"Pad B", {"Escape"}},               {"Pad Start", {"Escape"}},
};

int IndexOf(std::string_view action) {
  for (std::size_t i = 0; i < kActions.size(); ++i)
    if (kActions[i].Name == action) return static_cast<int>(i);
  // KeyOf and Bind must test for -1 before indexing; Load passes only names taken from kActions.
  return -1;
}

}  // namespace

std::span<const ControlAction> ControlBindings::Actions() { return kActions; }

bool ControlBindings::IsReserved(std::string_view key) {
  return std::find(kReserved.begin(), kReserved.end(), key) != kReserved.end();
}

std::string ControlBindings::SettingKey(std::string_view action) { return "Setting.Key." + std::string(action); }

ControlBindings::ControlBindings() { ResetToDefaults(); }

void ControlBindings::ResetToDefaults() {
  // Clearing first keeps exactly one entry per row of kActions.
  m_Keys.clear();
  for (const ControlAction& action : kActions) m_Keys.emplace_back(action.DefaultKey);
}

ControlBindings ControlBindings::Load(const SettingStore& settings) {
  ControlBindings bindings;
  // Stored keys first take their controls off the defaults, so a swap of two keys loads.
  std::vector<std::pair<std::string_view, std::string>> stored;
  for (const ControlAction& action : kActions) {
    const std::string name = SettingKey(action.Name);
    if (settings.Has(name)) stored.emplace_back(action.Name, settings.GetString(name));
  }
  // With Forward stored as "S" and Back as "W", both are emptied before either is assigned.
  // Otherwise Forward would find "S" still held by Back and be refused.
  for (const auto& [action, key] : stored) bindings.m_Keys[IndexOf(action)].clear();
  for (const auto& [action, key] : stored) {
    const int index = IndexOf(action);
    // The empty test has to come first, because ActionOn would match an empty key to a control
    // just cleared above. Rows are handled in table order, so if Forward and Back both store "Q",
    // Forward gets it and Back is refused.
    const char* problem = key.empty() ? "is empty" : IsReserved(key) ? "is reserved" : !bindings.ActionOn(key).empty() ? "is taken" : nullptr;
    if (!problem) {
      bindings.m_Keys[index] = key;
      continue;
    }
    Log::Warning("Settings file " + settings.FilePath().string() + ": " + SettingKey(action) + " \"" + key + "\" " +
                 problem + "; the control stays on " + std::string(kActions[index].DefaultKey));
    // The default returns only if no other control holds it by now, which keeps two controls off
    // one key.
    if (bindings.ActionOn(kActions[index].DefaultKey).empty()) bindings.m_Keys[index] = kActions[index].DefaultKey;
  }
  return bindings;
}

void ControlBindings::Store(SettingStore& settings) const {
  for (std::size_t i = 0; i < kActions.size(); ++i) {
    const std::string name = SettingKey(kActions[i].Name);
    if (m_Keys[i] == kActions[i].DefaultKey) {
      // A control on its default has its entry removed; an older entry left behind would bring the
      // earlier key back at the next Load.
      settings.Remove(name);
    } else {
      settings.SetString(name, m_Keys[i]);
    }
  }
}

const std::string& ControlBindings::KeyOf(std::string_view action) const {
  // The method returns a reference, so an unknown action needs an empty string that outlives the
  // call.
  static const std::string none;
  const int index = IndexOf(action);
  return index < 0 ? none : m_Keys[index];
}

std::string_view ControlBindings::ActionOn(std::string_view key) const {
  for (std::size_t i = 0; i < kActions.size(); ++i)
    if (m_Keys[i] == key) return kActions[i].Name;
  // An empty result means the key is free, which Load and Bind rely on.
  return {};
}

ControlBindings::BindResult ControlBindings::Bind(std::string_view action, std::string_view key) {
  const int index = IndexOf(action);
  if (index < 0) return BindResult::UnknownAction;
  // This precedes the in-use test, where the control would otherwise find itself and report its
  // own key as taken.
  if (m_Keys[index] == key) return BindResult::Bound;
  if (IsReserved(key)) return BindResult::Reserved;
  // A key is not taken away from its holder: with Forward on "W", binding Jump to "W" gives InUse
  // and changes neither.
  if (!ActionOn(key).empty()) return BindResult::InUse;
  m_Keys[index] = key;
  return BindResult::Bound;
}

ControlBindings ControlBindings::FromKeyMap(const Input::KeyMap& map) {
  ControlBindings bindings;
  for (const auto& [deviceKey, gameKeys] : map) {
    // Skips what KeyMap adds besides the controls' own keys: vacated defaults, which have no game
    // key, and the pad entries.
    if (gameKeys.size() != 1 || deviceKey.starts_with("Pad ")) continue;
    // An entry from "Q" to "W" puts Forward on "Q". Controls that no entry names stay on their
    // defaults.
    for (std::size_t i = 0; i < kActions.size(); ++i)
      if (gameKeys.front() == kActions[i].DefaultKey) bindings.m_Keys[i] = deviceKey;
  }
  return bindings;
}

Input::KeyMap ControlBindings::KeyMap() const {
  Input::KeyMap map;
  // A default key whose control moved away plays nothing, unless another control moved onto it.
  for (const ControlAction& action : kActions) map[std::string(action.DefaultKey)] = {};
  // This must follow the blanking above. With Forward on "Q", "W" stays empty and "Q" gives "W";
  // with Forward and Back swapped, "S" gives "W" and "W" gives "S", both blanks being overwritten.
  for (std::size_t i = 0; i < kActions.size(); ++i) map[m_Keys[i]] = {std::string(kActions[i].DefaultKey)};
  for (const PadKeys& pad : kPadKeys) {
    std::vector<std::string>& keys = map[std::string(pad.PadKey)];
    // The pad key keeps its own name beside the game keys, so "Pad Right Shoulder" gives itself,
    // "Left Shift" and "Slash". Appending preserves what a control bound to that pad key has
    // already put there.
    keys.emplace_back(pad.PadKey);
    for (std::string_view key : pad.GameKeys) keys.emplace_back(key);
  }
  return map;
}

}  // namespace crash
