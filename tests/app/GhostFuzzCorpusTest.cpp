// Replays the ghost-file fuzz seeds through the check the fuzz target runs, so every seed (and
// every crash input added to the corpus later) stays covered by the normal tests.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "../../fuzz/GhostFuzzInput.h"

namespace crash {
namespace {

TEST(GhostFuzzCorpus, EverySeedBehaves) {
  const std::filesystem::path corpus = std::filesystem::path(__FILE__).parent_path() / "../../fuzz/corpus/ghost";
  int seeds = 0, files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(corpus)) {
    std::ifstream in(entry.path(), std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_TRUE(fuzz::GhostInputBehaves(bytes)) << entry.path();
    ++seeds;
    if (GhostFile::Decode(bytes, "seed").Track) ++files;
  }
  EXPECT_GE(seeds, 2);
  EXPECT_GE(files, 1) << "the recorded ghost among the seeds still reads: the format has not moved under them";
}

}  // namespace
}  // namespace crash
