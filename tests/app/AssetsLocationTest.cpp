// Where the game's assets are found: --assets, beside an installed binary wherever the install
// was put, the source tree only for the build's own binary, and a one-line error naming every
// place looked at.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/AssetsLocation.h"
#include "support/TempDirectory.h"

namespace crash {
namespace {

namespace fs = std::filesystem;

// A machine with an install under usr/, a build folder and a source tree's assets.
class AssetsLocationTest : public testing::Test {
 protected:
  // GameMain exists in two places, the install and the source tree. The copy folder has a bin but
  // no share beside it, so a binary there finds nothing of its own.
  void SetUp() override {
    for (const char* folder : {"usr/bin", "usr/share/crashline/GameMain", "build", "src/Assets/GameMain", "copy/bin"})
      fs::create_directories(At(folder));
  }

  std::string At(const std::string& relative) const { return (m_Root.Path() / relative).string(); }

  // Only the flag and the binary's folder vary between tests; the build folder and the source
  // assets stay fixed.
  AssetsPlaces From(const std::string& flag, const std::string& binaryFolder) const {
    return {flag, binaryFolder, At("build"), At("src/Assets")};
  }

  TempDirectory m_Root;
};

TEST_F(AssetsLocationTest, EachPlaceIsFoundInTurn) {
  struct Case {
    const char* Name;
    std::string Flag, BinaryFolder, Expected;
  };
  // In the first row all candidates exist, so only the order decides. In the last row
  // ../share/crashline, seen from build, does not exist, and the search goes on to the source
  // tree. The trailing slashes must not end up in the resulting paths.
  const std::vector<Case> cases = {
      {"--assets wins over every other place", At("src/Assets"), At("usr/bin"), At("src/Assets")},
      {"an installed binary reads ../share/crashline", "", At("usr/bin") + "/", At("usr/share/crashline")},
      {"the build's own binary reads the source tree", "", At("build") + "/", At("src/Assets")},
  };
  for (const Case& c : cases) {
    const AssetsLookup lookup = FindAssets(From(c.Flag, c.BinaryFolder));
    EXPECT_EQ(lookup.Folder, c.Expected) << c.Name;
    EXPECT_EQ(lookup.Tried.back(), c.Expected) << c.Name << ": the search stops at the first hit";
  }
}

TEST_F(AssetsLocationTest, ABinaryOutsideTheBuildNeverReadsTheSourceTree) {
  // The source tree exists here, yet it is not even listed as tried, because copy/bin is not the
  // build folder.
  const AssetsLookup lookup = FindAssets(From("", At("copy/bin") + "/"));
  EXPECT_FALSE(lookup.Found());
  EXPECT_EQ(lookup.Tried, std::vector<std::string>{At("copy/share/crashline")});
  EXPECT_EQ(lookup.Error(), "no game assets (a GameMain folder) in " + At("copy/share/crashline") +
                                "; name them with --assets DIR");
}

TEST_F(AssetsLocationTest, TheErrorNamesEveryPlaceTriedInOrder) {
  // With the source assets gone, the build's own binary fails at both of its places. Its folder is
  // given without a trailing slash here and must still be recognised as the build folder.
  fs::remove_all(At("src/Assets"));
  const AssetsLookup lookup = FindAssets(From("", At("build")));
  EXPECT_FALSE(lookup.Found());
  EXPECT_EQ(lookup.Error(), "no game assets (a GameMain folder) in " + At("share/crashline") + " or " +
                                At("src/Assets") + "; name them with --assets DIR");
}

TEST_F(AssetsLocationTest, AWrongAssetsFlagStopsTheSearch) {
  // The folder usr exists but has no GameMain directly inside it. The binary's folder would lead
  // to the install, so a search that went on after the bad flag would succeed.
  const AssetsLookup lookup = FindAssets(From(At("usr"), At("usr/bin")));
  EXPECT_FALSE(lookup.Found()) << "a typo in --assets must not quietly play other assets";
  EXPECT_EQ(lookup.Error(), "--assets " + At("usr") + ": there is no GameMain folder there");
}

TEST_F(AssetsLocationTest, AnUnknownBinaryFolderAsksForTheFlag) {
  // With neither a flag nor a binary folder there is no place to start from, so the error must at
  // least name the flag.
  const AssetsLookup lookup = FindAssets(From("", ""));
  EXPECT_FALSE(lookup.Found());
  EXPECT_NE(lookup.Error().find("--assets DIR"), std::string::npos) << lookup.Error();
}

TEST(RunningBinaryFolderTest, IsTheFolderOfThisProgram) {
  // On Linux /proc/self/exe links to the running program. Comparing with equivalent accepts
  // different spellings of the same folder, such as a trailing slash.
  EXPECT_TRUE(fs::equivalent(RunningBinaryFolder(), fs::read_symlink("/proc/self/exe").parent_path()));
}

}  // namespace
}  // namespace crash
