// Replays the seeds of the parser fuzz targets through the same checks the targets run, so every
// seed (and every crash input added to the corpora later) stays covered by the normal tests.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <string_view>

#include "../../fuzz/ParserFuzzInput.h"

namespace crash {
namespace {

const std::filesystem::path kCorpora = std::filesystem::path(__FILE__).parent_path() / "../../fuzz/corpus";

std::string Contents(const std::filesystem::path& path) {
  std::ifstream stream(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
}

TEST(ParserFuzzCorpusTest, EverySeedOfEveryParserTargetBehaves) {
  const struct {
    const char* Corpus;
    std::function<bool(std::string_view)> Check;
  } targets[] = {
      {"scene_file", fuzz::SceneFileBehaves},
      {"animation_clip", fuzz::AnimationClipBehaves},
      {"animator_controller", fuzz::AnimatorControllerBehaves},
      {"skinned_mesh", fuzz::SkinnedMeshBehaves},
      {"input_script", fuzz::InputScriptBehaves},
      {"dictionary", fuzz::DictionaryBehaves},
      {"config", fuzz::ConfigBehaves},
      {"build_info", fuzz::BuildInfoBehaves},
      {"picture", fuzz::PictureBehaves},
      {"command_line", fuzz::CommandLineBehaves},
  };
  for (const auto& target : targets) {
    int seeds = 0;
    for (const auto& entry : std::filesystem::directory_iterator(kCorpora / target.Corpus)) {
      ++seeds;
      EXPECT_TRUE(target.Check(Contents(entry.path()))) << entry.path();
    }
    EXPECT_GT(seeds, 0) << target.Corpus;
  }
}

// The checks themselves must be able to fail, or the fuzzing proves nothing.
TEST(ParserFuzzCorpusTest, TheChecksRefuseWhatTheGameMustNotAccept) {
  EXPECT_FALSE(fuzz::Reported(true, {"Scenes/Fuzz.scene: a problem"}, "Scenes/Fuzz.scene"));
  EXPECT_FALSE(fuzz::Reported(false, {"another file: a problem"}, "Scenes/Fuzz.scene"));
  EXPECT_FALSE(fuzz::Reported(false, {}, "Scenes/Fuzz.scene"));
  EXPECT_TRUE(fuzz::Reported(false, {"Scenes/Fuzz.scene: a problem"}, "Scenes/Fuzz.scene"));
}

}  // namespace
}  // namespace crash
