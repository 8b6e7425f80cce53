// Replays the data-table fuzz seeds through the same checks the fuzz targets run, so every
// seed (and every crash input added to the corpora later) stays covered by the normal tests.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "../../../fuzz/DataTableFuzzInput.h"

namespace crash {
namespace {

const std::filesystem::path kCorpora = std::filesystem::path(__FILE__).parent_path() / "../../../fuzz/corpus";

std::vector<std::filesystem::path> Seeds(const std::string& target) {
  std::vector<std::filesystem::path> seeds;
  for (const auto& entry : std::filesystem::directory_iterator(kCorpora / target)) {
    if (entry.is_regular_file()) seeds.push_back(entry.path());
  }
  return seeds;
}

std::string Contents(const std::filesystem::path& path) {
  std::ifstream stream(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
}

TEST(DataTableFuzzCorpusTest, TextSeedsBehave) {
  const auto seeds = Seeds("datatable_text");
  ASSERT_FALSE(seeds.empty());
  for (const auto& seed : seeds) EXPECT_TRUE(fuzz::TextTableBehaves(Contents(seed))) << seed;
}

TEST(DataTableFuzzCorpusTest, BinarySeedsBehave) {
  const auto seeds = Seeds("datatable_binary");
  ASSERT_FALSE(seeds.empty());
  for (const auto& seed : seeds) EXPECT_TRUE(fuzz::BinaryTableBehaves(Contents(seed))) << seed;
}

}  // namespace
}  // namespace crash
