/*
 * Exercises the language table and LocalizationService: which strings a parsed dictionary yields,
 * what a missing key returns, how malformed XML is refused and how file loads report back. Strings
 * enter through ParseData, through AddRawString, or through ReadData, whose outcome reaches the
 * callbacks during Update. The current language has to be set before parsing, because it decides
 * which Dictionary element is taken. The fixture builds a new service for each test, so no strings
 * carry over from one to the next.
 */
#include "platform/framework/LocalizationService.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/engine/Log.h"
#include "support/TempDirectory.h"

namespace crash {
namespace {

// Covers the forms the parser has to accept: a comment before the root, single-quoted attributes,
// and named, hexadecimal and decimal references. Dialog.OtherButton exists in Chinese alone and no
// element is Korean, so those lookups must fall back to the key.
constexpr const char* kDictionary = R"(<?xml version="1.0" encoding="UTF-8"?>
<!-- two languages -->
<Dictionaries>
  <Dictionary Language="English">
    <String Key="Dialog.ConfirmButton" Value="OK" />
    <String Key="Dialog.CancelButton" Value="Cancel &amp; back" />
  </Dictionary>
  <Dictionary Language="ChineseSimplified">
    <String Key="Dialog.ConfirmButton" Value="确定" />
    <String Key='Dialog.OtherButton' Value="&#x5176;&#20182;"/>
  </Dictionary>
</Dictionaries>
)";

TEST(LanguageTest, NamesAndNumbersMatchTheLanguagesTheGameUses) {
  struct Case {
    Language Value;
    const char* Name;
    int Number;
  };
  const Case cases[] = {{Language::Unspecified, "Unspecified", 0},
                        {Language::ChineseSimplified, "ChineseSimplified", 8},
                        {Language::ChineseTraditional, "ChineseTraditional", 9},
                        {Language::English, "English", 14},
                        {Language::Japanese, "Japanese", 27},
                        {Language::Korean, "Korean", 28},
                        {Language::Vietnamese, "Vietnamese", 47}};
  for (const Case& c : cases) {
    EXPECT_EQ(LanguageName(c.Value), c.Name);
    EXPECT_EQ(ParseLanguage(c.Name), c.Value);
    EXPECT_EQ(static_cast<int>(c.Value), c.Number);
    EXPECT_EQ(LanguageFromNumber(c.Number), c.Value);
  }
  // Names match exactly: another case or an empty name gives no value, not Language::Unspecified.
  EXPECT_EQ(ParseLanguage("english"), std::nullopt);
  EXPECT_EQ(ParseLanguage(""), std::nullopt);
  EXPECT_EQ(LanguageFromNumber(999), std::nullopt);
  EXPECT_EQ(LanguageFromNumber(-1), std::nullopt);
}

class LocalizationServiceTest : public ::testing::Test {
 protected:
  // Has to stay ahead of m_Localization, whose initialiser reads its path; members are built in
  // declaration order and destroyed in reverse, so the folder also outlives the service.
  TempDirectory m_Root;
  LocalizationService m_Localization{m_Root.Path(), Language::Japanese};
  LogCapture m_Log;
};

TEST_F(LocalizationServiceTest, TheDeviceLanguageIsCurrentUntilChanged) {
  EXPECT_EQ(m_Localization.SystemLanguage(), Language::Japanese);
  EXPECT_EQ(m_Localization.CurrentLanguage(), Language::Japanese);
  m_Localization.SetCurrentLanguage(Language::English);
  EXPECT_EQ(m_Localization.CurrentLanguage(), Language::English);
  EXPECT_EQ(m_Localization.SystemLanguage(), Language::Japanese);
  // Neither the constructor's language nor SetCurrentLanguage reaches the editor language.
  EXPECT_EQ(m_Localization.EditorLanguage(), Language::Unspecified);
}

TEST_F(LocalizationServiceTest, OnlyTheCurrentLanguagesStringsAreTaken) {
  struct Case {
    Language Current;
    const char* Key;
    const char* Expected;
  };
  const Case cases[] = {
      {Language::English, "Dialog.ConfirmButton", "OK"},
      {Language::English, "Dialog.CancelButton", "Cancel & back"},
      {Language::English, "Dialog.OtherButton", "Dialog.OtherButton"},
      {Language::ChineseSimplified, "Dialog.ConfirmButton", "确定"},
      {Language::ChineseSimplified, "Dialog.OtherButton", "其他"},
      {Language::Korean, "Dialog.ConfirmButton", "Dialog.ConfirmButton"},
  };
  for (const Case& c : cases) {
    // A new service per row keeps the strings of an earlier language from answering a later
    // lookup.
    LocalizationService localization(m_Root.Path(), c.Current);
    std::string error;
    // Parsing succeeds even when no element matches the current language, as in the Korean row;
    // the lookup then returns the key.
    ASSERT_TRUE(localization.ParseData(kDictionary, error)) << error;
    EXPECT_EQ(localization.GetString(c.Key), c.Expected) << LanguageName(c.Current) << " " << c.Key;
  }
}

TEST_F(LocalizationServiceTest, AMissingKeyGivesTheKeyWithOneWarning) {
  EXPECT_EQ(m_Localization.GetString("Dialog.ConfirmButton"), "Dialog.ConfirmButton");
  EXPECT_EQ(m_Localization.GetString("Dialog.ConfirmButton"), "Dialog.ConfirmButton");
  // Both lookups missed, but the warning for a key is logged once, so a text drawn every frame
  // does not flood the log.
  EXPECT_EQ(m_Log.Count("no Japanese string for the key Dialog.ConfirmButton"), 1);
}

TEST_F(LocalizationServiceTest, AnInvalidDictionaryIsRefusedWithItsLineAndKeepsTheOldStrings) {
  m_Localization.SetCurrentLanguage(Language::English);
  // Seeds one string that each refused text below must leave alone.
  m_Localization.AddRawString("Kept", "still here");
  struct Case {
    const char* What;
    const char* Text;
    const char* Message;
  };
  const Case cases[] = {
      {"unclosed element", "<Dictionaries>\n<Dictionary Language=\"English\">\n</Dictionaries>",
       "line 3: </Dictionaries> does not close <Dictionary>"},
      {"unknown language", "<Dictionaries>\n  <Dictionary Language=\"Elvish\"/>\n</Dictionaries>",
       "line 2: unknown language 'Elvish'"},
      {"no language", "<Dictionaries><Dictionary/></Dictionaries>", "line 1: <Dictionary> without a Language attribute"},
      {"no value", "<Dictionaries><Dictionary Language=\"English\">\n<String Key=\"A\"/></Dictionary></Dictionaries>",
       "line 2: <String Key=\"A\"> without a Value"},
      {"key twice", "<Dictionaries><Dictionary Language=\"Korean\">\n<String Key=\"A\" Value=\"1\"/>\n<String Key=\"A\" Value=\"2\"/>"
                    "</Dictionary></Dictionaries>",
       "line 3: the key A is given twice"},
      {"wrong element", "<Dictionaries><Strings/></Dictionaries>", "unexpected element <Strings>, expected <Dictionary>"},
      {"bad reference", "<Dictionaries><Dictionary Language=\"English\"><String Key=\"A\" Value=\"&bogus;\"/>"
                        "</Dictionary></Dictionaries>",
       "unknown or malformed reference"},
      {"document type", "<!DOCTYPE x [<!ENTITY a \"b\">]><Dictionaries/>", "document type declarations are not supported"},
      {"two roots", "<Dictionaries/><Dictionaries/>", "a second root element"},
      {"empty", "", "no root element"},
      {"text outside", "hello<Dictionaries/>", "text outside the root element"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(m_Localization.ParseData(c.Text, error)) << c.What;
    EXPECT_NE(error.find(c.Message), std::string::npos) << c.What << ": " << error;
  }
  // The count is still 1 after all the refusals: nothing from a rejected text was added.
  EXPECT_EQ(m_Localization.DictionaryCount(), 1);
  EXPECT_EQ(m_Localization.GetString("Kept"), "still here");
}

TEST_F(LocalizationServiceTest, ADeeplyNestedDictionaryIsRefusedWithoutExhaustingTheStack) {
  std::string text;
  // The elements are never closed, so refusal is expected anyway; what matters is that the call
  // returns. A parser recursing without a limit would need 100000 nested calls here.
  for (int i = 0; i < 100000; ++i) text += "<Dictionaries>";
  std::string error;
  EXPECT_FALSE(m_Localization.ParseData(text, error));
}

TEST_F(LocalizationServiceTest, ADictionaryLoadCompletesInUpdateThroughTheCallbacks) {
  std::filesystem::create_directories(m_Root.Path() / "GameMain/Localization/English/Dictionaries");
  // The temporary stream is destroyed at the end of this statement, which flushes and closes the
  // file before ReadData asks for it.
  std::ofstream(m_Root.Path() / "GameMain/Localization/English/Dictionaries/Default.xml") << kDictionary;
  std::vector<std::string> reports;
  m_Localization.SetCurrentLanguage(Language::English);
  // The first callback takes successes and the second failures; both write to one list, so the
  // order of completion can be checked too.
  m_Localization.SetLoadCallbacks({[&](const AssetLoadResult& r) { reports.push_back("ok " + r.Name); },
                                   [&](const AssetLoadResult& r) { reports.push_back("failed " + r.ErrorMessage); }});
  // The asset name starts with "Assets/", which stands for the service's root folder: the file was
  // written to GameMain/ directly below m_Root.
  m_Localization.ReadData("Default", "Assets/GameMain/Localization/English/Dictionaries/Default.xml", 0, nullptr);
  m_Localization.ReadData("Missing", "Assets/GameMain/Localization/English/Dictionaries/Missing.xml", 0, nullptr);
  // ReadData only queues the request; even the missing file is not reported before Update.
  EXPECT_TRUE(reports.empty());
  m_Localization.Update();
  ASSERT_EQ(reports.size(), 2u);
  EXPECT_EQ(reports[0], "ok Default");
  // rfind with position 0 can match at the start alone, so this is a prefix test; whatever follows
  // "cannot open" is left open.
  EXPECT_EQ(reports[1].rfind("failed Assets/GameMain/Localization/English/Dictionaries/Missing.xml: cannot open", 0), 0u);
  EXPECT_EQ(m_Localization.GetString("Dialog.ConfirmButton"), "OK");
}

TEST_F(LocalizationServiceTest, RawStringsCanBeAddedOnceAndRemoved) {
  EXPECT_TRUE(m_Localization.AddRawString("A", "1"));
  // A second add under the same key is refused and does not overwrite the first value.
  EXPECT_FALSE(m_Localization.AddRawString("A", "2"));
  EXPECT_EQ(m_Localization.GetString("A"), "1");
  EXPECT_TRUE(m_Localization.RemoveRawString("A"));
  EXPECT_FALSE(m_Localization.HasRawString("A"));
  EXPECT_FALSE(m_Localization.RemoveRawString("A"));
}

}  // namespace
}  // namespace crash
