// The game's font subset carries every glyph of every text the game shows: the dictionary's
// strings in all four languages and the texts of every form layout. Every layout text in
// Chinese or Korean comes from the dictionary, which has each of its keys in every language.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "ShownText.h"
#include "support/TestFiles.h"
#include "platform/widgets/Font.h"

namespace crash {
namespace {

namespace fs = std::filesystem;
// The tests compare three sets of asset files: the font, the built-in dictionary and the form
// layouts. Two of them run every dictionary string and every layout text through Missing, which
// lists the characters without a glyph. The other two work on keys: every language must have the
// same ones, and a layout text in Chinese or Korean must sit beside a key that exists. Checks for
// a minimum number of strings keep a test from passing on files that were not read.
const fs::path kGameMain = fs::path(CRASHLINE_ASSETS_DIR) / "GameMain";

using crash::test::ReadText;

/// The characters of `text` the font lacks, as "U+XXXX" entries.
std::vector<std::string> Missing(const Font& font, const std::string& text) {
  std::vector<std::string> out;
  for (char32_t c : test::Codepoints(text)) {
    // A line break or a space draws nothing, so neither needs a glyph to count as covered.
    if (c == '\n' || c == ' ' || font.HasGlyph(c)) continue;
    char name[16];
    // Four hex digits are the minimum, not the limit: the largest code point, U+10FFFF, takes
    // eight characters and fits the buffer with its terminator.
    std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(c));
    out.push_back(name);
  }
  return out;
}

// Walks the whole JSON tree, whatever the keys are called, and takes the text of each node typed
// WidgetText. An object is searched further even after a match, so nested components and children
// are all reached.
void CollectTexts(const nlohmann::json& node, std::vector<std::string>& texts) {
  if (node.is_object()) {
    if (node.value("type", "") == "WidgetText" && node.contains("text")) texts.push_back(node["text"]);
    for (const auto& [key, value] : node.items()) CollectTexts(value, texts);
  } else if (node.is_array()) {
    for (const auto& value : node) CollectTexts(value, texts);
  }
}

/// A layout object's text and the dictionary key beside it (empty without one).
struct LayoutText {
  std::string Path;
  std::string Text;
  std::string Key;
};

// Follows the layout's own structure of objects, components and children, because a text and its
// key lie in two separate components of one object. The path grows with each level, as in
// Form.tmpl/Form/Panel/Title, so that a failure names the object.
void CollectKeyedTexts(const nlohmann::json& object, const std::string& parent, std::vector<LayoutText>& out) {
  const std::string path = parent + "/" + object.value("name", "");
  // One entry gathers both components in whichever order they come; with several of one type the
  // last would win.
  LayoutText entry{path, "", ""};
  for (const auto& component : object.value("components", nlohmann::json::array())) {
    const std::string type = component.value("type", "");
    if (type == "WidgetText") entry.Text = component.value("text", "");
    if (type == "LocalizedText") entry.Key = component.value("key", "");
  }
  // A key without a text is kept too, since it must exist in the dictionary all the same.
  if (!entry.Text.empty() || !entry.Key.empty()) out.push_back(entry);
  for (const auto& child : object.value("children", nlohmann::json::array())) CollectKeyedTexts(child, path, out);
}

// The two flags let the parser throw on malformed JSON and skip comments. A file that cannot be
// read gives an empty text, which also throws and fails the test.
nlohmann::json ReadLayout(const fs::path& file) { return nlohmann::json::parse(ReadText(file), nullptr, true, true); }

/// The keys of each language of the built-in dictionary. The language blocks are found by hand:
/// a regular expression over a whole block recurses once a character and overflows the stack of
/// a sanitizer build.
std::map<std::string, std::set<std::string>> DictionaryKeys() {
  const std::string dictionary = ReadText(kGameMain / "Localization" / "DefaultDictionary.xml");
  static const std::regex key(R"re(Key="([^"]+)")re");
  constexpr std::string_view kOpen = "<Dictionary Language=\"", kClose = "</Dictionary>";
  std::map<std::string, std::set<std::string>> keys;
  // Each round handles one language block. The next search starts at the closing tag of the last,
  // so a block is never read twice and the loop moves forward.
  for (std::size_t at = dictionary.find(kOpen); at != std::string::npos; at = dictionary.find(kOpen, at)) {
    const std::size_t name = at + kOpen.size();
    const std::size_t nameEnd = dictionary.find('"', name);
    const std::size_t end = dictionary.find(kClose, nameEnd);
    // An unfinished name or block ends the scan; the languages found so far are returned, and the
    // count of four in the test below then shows the loss.
    if (nameEnd == std::string::npos || end == std::string::npos) break;
    std::set<std::string>& of = keys[dictionary.substr(name, nameEnd - name)];
    const std::string body = dictionary.substr(nameEnd, end - nameEnd);
    // The expression matches only one short attribute at a time. A set keeps the keys sorted and
    // drops repeats.
    for (auto k = std::sregex_iterator(body.begin(), body.end(), key); k != std::sregex_iterator(); ++k) of.insert((*k)[1]);
    at = end;
  }
  return keys;
}

class FontCoverageTest : public ::testing::Test {
 protected:
  std::unique_ptr<Font> font = Font::Load((kGameMain / "Fonts" / "MainFont.ttf").string());
};

TEST_F(FontCoverageTest, EveryDictionaryStringOfEveryLanguageHasItsGlyphs) {
  ASSERT_NE(font, nullptr);
  const std::string dictionary = ReadText(kGameMain / "Localization" / "DefaultDictionary.xml");
  // Key and Value must stand next to each other in this order with one space between. An empty
  // value still matches and has nothing to lack.
  static const std::regex entry(R"re(Key="([^"]+)" Value="([^"]*)")re");
  int strings = 0;
  for (auto it = std::sregex_iterator(dictionary.begin(), dictionary.end(), entry); it != std::sregex_iterator(); ++it) {
    ++strings;
    EXPECT_EQ(Missing(*font, (*it)[2]), std::vector<std::string>{}) << (*it)[1] << " = " << (*it)[2];
  }
  // More than ten strings for each of the four languages; an unreadable dictionary would give 0
  // and otherwise pass.
  EXPECT_GT(strings, 4 * 10) << "the dictionary was read";
  // The counter-check: these three bytes are U+2603 in UTF-8. If Missing never reported anything,
  // the loop above would pass for any font.
  EXPECT_NE(Missing(*font, "\xE2\x98\x83"), std::vector<std::string>{}) << "a snowman is not in the subset";
}

TEST_F(FontCoverageTest, EveryTextOfEveryFormLayoutHasItsGlyphs) {
  ASSERT_NE(font, nullptr);
  for (const auto& file : fs::directory_iterator(kGameMain / "UI" / "UIForms")) {
    if (file.path().extension() != ".tmpl") continue;
    std::vector<std::string> texts;
    CollectTexts(ReadLayout(file.path()), texts);
    for (const std::string& text : texts)
      EXPECT_EQ(Missing(*font, text), std::vector<std::string>{}) << file.path().filename() << ": " << text;
  }
}

TEST(ShownTextKeysTest, EveryLanguageOfTheDictionaryHasAStringForEveryKey) {
  const auto keys = DictionaryKeys();
  ASSERT_EQ(keys.size(), 4u) << "English, ChineseSimplified, ChineseTraditional and Korean";
  const std::set<std::string>& english = keys.at("English");
  for (const auto& [language, of] : keys) {
    std::vector<std::string> missing, extra;
    // set_difference needs sorted ranges, which std::set provides. Running it both ways separates
    // a key the language lacks from one only it has.
    std::set_difference(english.begin(), english.end(), of.begin(), of.end(), std::back_inserter(missing));
    std::set_difference(of.begin(), of.end(), english.begin(), english.end(), std::back_inserter(extra));
    EXPECT_EQ(missing, std::vector<std::string>{}) << language << " lacks strings English has";
    EXPECT_EQ(extra, std::vector<std::string>{}) << language << " has strings English lacks";
  }
}

TEST(ShownTextKeysTest, EveryChineseOrKoreanLayoutTextComesFromAKeyOfTheDictionary) {
  // The keys of one language are enough, as the test above holds all four to the same set. They
  // are copied because the map they come from is a temporary.
  const std::set<std::string> keys = DictionaryKeys().at("English");
  int keyed = 0;
  for (const auto& file : fs::directory_iterator(kGameMain / "UI" / "UIForms")) {
    if (file.path().extension() != ".tmpl") continue;
    std::vector<LayoutText> texts;
    CollectKeyedTexts(ReadLayout(file.path()), file.path().filename().string(), texts);
    for (const LayoutText& text : texts) {
      // A keyed text has only its key checked, since the dictionary supplies what is shown.
      // Without a key the layout's text appears as it is, so Chinese or Korean is allowed there
      // only for the names in kOwnLanguageNames.
      if (!text.Key.empty()) {
        ++keyed;
        EXPECT_TRUE(keys.count(text.Key)) << text.Path << ": the dictionary has no " << text.Key;
      } else if (!test::kOwnLanguageNames.count(text.Text)) {
        EXPECT_FALSE(test::HasHan(text.Text) || test::HasHangul(text.Text)) << text.Path << " shows \"" << text.Text
                                                                          << "\" in every language";
      }
    }
  }
  EXPECT_GT(keyed, 60) << "the layouts were read";
}

}  // namespace
}  // namespace crash
