// The game's font subset carries every glyph of every text the game shows: the dictionary's
// strings in all four languages and the texts of every form layout.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "platform/widgets/Font.h"

namespace crash {
namespace {

namespace fs = std::filesystem;
const fs::path kGameMain = fs::path(CRASHLINE_ASSETS_DIR) / "GameMain";

std::string ReadText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::u32string Codepoints(const std::string& utf8) {
  std::u32string out;
  for (std::size_t i = 0; i < utf8.size();) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    const int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    char32_t c = length == 1 ? lead : lead & (0x7F >> length);
    for (int k = 1; k < length && i + k < utf8.size(); ++k) c = (c << 6) | (utf8[i + k] & 0x3F);
    out.push_back(c);
    i += length;
  }
  return out;
}

/// The characters of `text` the font lacks, as "U+XXXX" entries.
std::vector<std::string> Missing(const Font& font, const std::string& text) {
  std::vector<std::string> out;
  for (char32_t c : Codepoints(text)) {
    if (c == '\n' || c == ' ' || font.HasGlyph(c)) continue;
    char name[16];
    std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(c));
    out.push_back(name);
  }
  return out;
}

void CollectTexts(const nlohmann::json& node, std::vector<std::string>& texts) {
  if (node.is_object()) {
    if (node.value("type", "") == "WidgetText" && node.contains("text")) texts.push_back(node["text"]);
    for (const auto& [key, value] : node.items()) CollectTexts(value, texts);
  } else if (node.is_array()) {
    for (const auto& value : node) CollectTexts(value, texts);
  }
}

class FontCoverageTest : public ::testing::Test {
 protected:
  std::unique_ptr<Font> font = Font::Load((kGameMain / "Fonts" / "MainFont.ttf").string());
};

TEST_F(FontCoverageTest, EveryDictionaryStringOfEveryLanguageHasItsGlyphs) {
  ASSERT_NE(font, nullptr);
  const std::string dictionary = ReadText(kGameMain / "Localization" / "DefaultDictionary.xml");
  static const std::regex entry(R"re(Key="([^"]+)" Value="([^"]*)")re");
  int strings = 0;
  for (auto it = std::sregex_iterator(dictionary.begin(), dictionary.end(), entry); it != std::sregex_iterator(); ++it) {
    ++strings;
    EXPECT_EQ(Missing(*font, (*it)[2]), std::vector<std::string>{}) << (*it)[1] << " = " << (*it)[2];
  }
  EXPECT_GT(strings, 4 * 10) << "the dictionary was read";
  EXPECT_NE(Missing(*font, "\xE2\x98\x83"), std::vector<std::string>{}) << "a snowman is not in the subset";
}

TEST_F(FontCoverageTest, EveryTextOfEveryFormLayoutHasItsGlyphs) {
  ASSERT_NE(font, nullptr);
  for (const auto& file : fs::directory_iterator(kGameMain / "UI" / "UIForms")) {
    if (file.path().extension() != ".tmpl") continue;
    std::vector<std::string> texts;
    CollectTexts(nlohmann::json::parse(ReadText(file.path()), nullptr, true, true), texts);
    for (const std::string& text : texts)
      EXPECT_EQ(Missing(*font, text), std::vector<std::string>{}) << file.path().filename() << ": " << text;
  }
}

}  // namespace
}  // namespace crash
