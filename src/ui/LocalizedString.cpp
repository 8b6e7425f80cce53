/*
 * Looks up dictionary texts for the forms, using the key as the text until the services are ready.
 */
#include "ui/LocalizedString.h"

#include "flow/GameEntry.h"
#include "platform/framework/LocalizationService.h"

namespace crash {

std::string LocalizedString::Get(std::string_view key) {
  return GameEntry::IsReady() ? GameEntry::Localization().GetString(key) : std::string(key);
}

std::string LocalizedString::Format(std::string_view key, std::string_view value) {
  std::string text = Get(key);
  constexpr std::string_view kSlot = "{0}";
  // Only the first "{0}" is replaced; a text without one comes back unchanged.
  if (const std::size_t at = text.find(kSlot); at != std::string::npos) text.replace(at, kSlot.size(), value);
  return text;
}

}  // namespace crash
