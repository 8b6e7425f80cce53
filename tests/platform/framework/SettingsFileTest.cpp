/*
 * Exercises the parsing and formatting of settings text directly, without a store. A folder of
 * seed files is run through the fuzz target's check and the parser, and small hand-made texts
 * cover error positions, nesting and broken UTF-8.
 */
#include "platform/framework/SettingsFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

// The fuzz target's own check, so the seed corpus is replayed against exactly what is fuzzed.
#include "../../../fuzz/settings_fuzz.cpp"

namespace crash {
namespace {

// Built from this source file's path, so the seeds are found whatever the working directory,
// provided the source tree is still there.
const std::filesystem::path kCorpus = std::filesystem::path(__FILE__).parent_path() / "../../../fuzz/corpus/settings";

std::string ReadCorpusFile(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

TEST(SettingsFileTest, EverySeedBehavesAndIsAcceptedOrRefusedAsItsNameSays) {
  int seeds = 0;
  for (const auto& entry : std::filesystem::directory_iterator(kCorpus)) {
    const std::string name = entry.path().filename().string();
    const std::string text = ReadCorpusFile(entry.path());
    SCOPED_TRACE(name);
    EXPECT_TRUE(SettingsTextBehaves(text));
    const SettingsParseResult parsed = ParseSettingsText(text);
    // rfind with position 0 tests for a prefix. Seeds with another name must behave but may be
    // accepted or refused.
    if (name.rfind("valid-", 0) == 0) {
      EXPECT_TRUE(parsed.Ok) << parsed.Problem;
    } else if (name.rfind("damaged-", 0) == 0) {
      EXPECT_FALSE(parsed.Ok);
    }
    ++seeds;
  }
  EXPECT_GT(seeds, 0) << "no seeds in " << kCorpus;
}

TEST(SettingsFileTest, ARefusalSaysWhereTheTextWentWrong) {
  const SettingsParseResult parsed = ParseSettingsText("{\n  \"NewestLevel\": 3,\n  \"Bike\": tru }");
  ASSERT_FALSE(parsed.Ok);
  EXPECT_NE(parsed.Problem.find("line 3"), std::string::npos) << parsed.Problem;
}

TEST(SettingsFileTest, NestingIsCountedOutsideStringsOnly) {
  const std::string brackets(100, '[');
  EXPECT_TRUE(ParseSettingsText("{\"Text\": \"" + brackets + "\"}").Ok);
  // The escaped quote does not end the string. A counter that took it for the end would count 100
  // levels.
  EXPECT_TRUE(ParseSettingsText("{\"Text\": \"\\\"" + brackets + "\"}").Ok);
}

TEST(SettingsFileTest, SavedTextWithBrokenUtf8StillFormatsAndReadsBack) {
  // 0xC3 must be followed by a continuation byte, and 0x28 is none. The name must survive; the
  // exact value is not checked.
  const nlohmann::json values = {{"Name", std::string("bad \xc3\x28 byte")}};
  const SettingsParseResult reread = ParseSettingsText(FormatSettingsText(values));
  ASSERT_TRUE(reread.Ok) << reread.Problem;
  EXPECT_TRUE(reread.Values.contains("Name"));
}

}  // namespace
}  // namespace crash
