/*
 * Replaces control names in braces with the keys they are on now, taking one control at a time
 * through the whole text. Braces around a name that is not a control stay as they are.
 */
#include "ui/ControlKeyNames.h"

#include "flow/ControlBindings.h"
#include "flow/GameEntry.h"
#include "platform/engine/Input.h"
#include "platform/framework/LocalizationService.h"

namespace crash {

std::string ControlKeyNames::Shown(std::string_view key) {
  const std::string dictionaryKey = "Key." + std::string(key);
  if (GameEntry::IsReady() && GameEntry::Localization().HasRawString(dictionaryKey))
    return GameEntry::Localization().GetString(dictionaryKey);
  return std::string(key);
}

std::string ControlKeyNames::Fill(std::string text, const Input& input) {
  if (text.find('{') == std::string::npos) return text;
  const ControlBindings bindings = ControlBindings::FromKeyMap(input.GetKeyMap());
  for (const ControlAction& action : ControlBindings::Actions()) {
    const std::string slot = "{" + std::string(action.Name) + "}";
    const std::string shown = Shown(bindings.KeyOf(action.Name));
    // The search resumes after the inserted name, so that name is not scanned again for this slot.
    // In "Press {Forward}" with the control on W, 9 characters at 6 become one and the search goes
    // on from 7.
    for (std::size_t at = text.find(slot); at != std::string::npos; at = text.find(slot, at + shown.size()))
      text.replace(at, slot.size(), shown);
  }
  return text;
}

}  // namespace crash
