/*
 * Holds one map of strings, filled by parsed dictionaries and by single raw strings, and answers
 * lookups from it. ReadData only queues a request; Update lets the queue hand the text to
 * ParseData.
 */
#include "platform/framework/LocalizationService.h"

#include "platform/engine/Log.h"

namespace crash {

LocalizationService::LocalizationService(std::filesystem::path assetsRoot, Language systemLanguage)
    : m_Queue(std::move(assetsRoot)), m_SystemLanguage(systemLanguage), m_Language(systemLanguage) {}

void LocalizationService::ReadData(std::string dictionaryName, std::string assetName, int priority,
                                   const void* userData) {
  m_Queue.Enqueue(std::move(dictionaryName), std::move(assetName), priority, userData);
}

void LocalizationService::Update() {
  m_Queue.Update([this](const std::string& text, std::string& error) { return ParseData(text, error); }, m_Callbacks);
}

bool LocalizationService::ParseData(std::string_view text, std::string& error) {
  // The language is read here, not when the load was requested, so changing it in between also
  // affects loads still queued.
  return ParseDictionaryText(text, m_Language, m_Strings, error);
}

std::string LocalizationService::GetString(std::string_view key) const {
  const auto it = m_Strings.find(key);
  if (it != m_Strings.end()) return it->second;
  // The insertion succeeds once per key, so repeated lookups don't flood the log. The set is never
  // emptied, not even when the language changes.
  if (m_WarnedKeys.emplace(key).second) {
    Log::Warning("Localization: no " + std::string(LanguageName(m_Language)) + " string for the key " + std::string(key));
  }
  return std::string(key);
}

bool LocalizationService::AddRawString(std::string_view key, std::string value) {
  return m_Strings.emplace(std::string(key), std::move(value)).second;
}

bool LocalizationService::RemoveRawString(std::string_view key) {
  const auto it = m_Strings.find(key);
  if (it == m_Strings.end()) return false;
  m_Strings.erase(it);
  return true;
}

}  // namespace crash
