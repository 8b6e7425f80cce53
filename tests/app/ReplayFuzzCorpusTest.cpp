// Replays the ride-file fuzz seeds through the check the fuzz target runs, so every seed (and
// every crash input added to the corpus later) stays covered by the normal tests.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "../../fuzz/ReplayFuzzInput.h"

namespace crash {
namespace {

TEST(ReplayFuzzCorpus, EverySeedBehaves) {
  const std::filesystem::path corpus = std::filesystem::path(__FILE__).parent_path() / "../../fuzz/corpus/replay";
  int seeds = 0, files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(corpus)) {
    std::ifstream in(entry.path(), std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_TRUE(fuzz::RideInputBehaves(bytes)) << entry.path();
    ++seeds;
    if (ReplayFile::Decode(bytes, "seed").Recording) ++files;
  }
  EXPECT_GE(seeds, 3);
  EXPECT_GE(files, 2) << "the recorded rides among the seeds still read: the format has not moved under them";
}

}  // namespace
}  // namespace crash
