/*
 * Reads the dictionary XML through a visitor that checks each element against the one name allowed
 * at its depth and gathers the strings of the wanted language. They stay in the visitor until the
 * whole text has been read and are merged into the caller's map only then, so an error halfway
 * leaves that map untouched.
 */
#include "platform/framework/DictionaryText.h"

#include <set>

#include "platform/framework/XmlReader.h"

namespace crash {
namespace {

// The element expected at each depth.
constexpr std::string_view kElements[] = {"Dictionaries", "Dictionary", "String"};

class DictionaryVisitor : public XmlVisitor {
 public:
  explicit DictionaryVisitor(Language language) : m_Language(language) {}

  bool StartElement(const XmlElement& element, int depth, std::string& error) override {
    // The depth is tested first because kElements covers depths 0 to 2 only; an element nested
    // inside a String is refused without reading past the table.
    if (depth >= static_cast<int>(std::size(kElements)) || element.Name != kElements[depth]) {
      error = "unexpected element <" + element.Name + ">" +
              (depth < static_cast<int>(std::size(kElements)) ? ", expected <" + std::string(kElements[depth]) + ">" : "");
      return false;
    }
    if (depth == 1) return StartDictionary(element, error);
    if (depth == 2) return AddString(element, error);
    return true;
  }

  bool EndElement(std::string_view /*name*/, int /*depth*/, std::string& /*error*/) override { return true; }

  DictionaryStrings Strings;

 private:
  bool StartDictionary(const XmlElement& element, std::string& error) {
    const std::string* name = element.Attribute("Language");
    if (!name) return Refuse(error, "<Dictionary> without a Language attribute");
    const auto language = ParseLanguage(*name);
    if (!language) return Refuse(error, "unknown language '" + *name + "'");
    // Keys must be unique per dictionary, not per text, so the set starts empty each time.
    m_Keys.clear();
    m_Taking = *language == m_Language;
    return true;
  }

  bool AddString(const XmlElement& element, std::string& error) {
    const std::string* key = element.Attribute("Key");
    const std::string* value = element.Attribute("Value");
    if (!key || key->empty()) return Refuse(error, "<String> without a Key");
    if (!value) return Refuse(error, "<String Key=\"" + *key + "\"> without a Value");
    if (!m_Keys.insert(*key).second) return Refuse(error, "the key " + *key + " is given twice in one dictionary");
    // emplace keeps an existing value: if two dictionaries name the wanted language, the first one
    // wins for a shared key.
    if (m_Taking) Strings.emplace(*key, *value);
    return true;
  }

  static bool Refuse(std::string& error, std::string problem) {
    error = std::move(problem);
    return false;
  }

  Language m_Language;
  bool m_Taking = false;
  std::set<std::string, std::less<>> m_Keys;  // of the dictionary being read
};

}  // namespace

bool ParseDictionaryText(std::string_view text, Language language, DictionaryStrings& strings, std::string& error) {
  DictionaryVisitor visitor(language);
  if (!ReadXml(text, visitor, error)) return false;
  // Replaces the value of a key the caller's map already holds.
  for (auto& [key, value] : visitor.Strings) strings[key] = std::move(value);
  return true;
}

}  // namespace crash
