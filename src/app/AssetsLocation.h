#pragma once
// Where the game's assets (the folder holding GameMain/) are found when the game starts. An
// installed game finds them beside its own binary, wherever the install was put; a developer's
// build finds the source tree's. A build copied elsewhere never reads the source tree, so an
// installed game cannot silently play a checkout that is half-way through an edit.

#include <string>
#include <vector>

namespace crash {

/// What the search starts from; every field may be empty.
struct AssetsPlaces {
  std::string Flag;             // --assets as given; when set it is the only place looked at
  std::string BinaryFolder;     // the folder the running binary is in (SDL's base path)
  std::string BuildFolder;      // the build folder the binary was linked into
  std::string BuildTreeAssets;  // the source tree's assets, used only by the binary in BuildFolder
};

struct AssetsLookup {
  std::string Folder;              // the folder holding GameMain/; empty when no place holds it
  std::vector<std::string> Tried;  // every place looked at, in order
  bool FromFlag = false;           // the one place tried was named by --assets

  bool Found() const { return !Folder.empty(); }
  /// One line for the player naming every place tried.
  std::string Error() const;
};

/// Looks at --assets, then `<binary folder>/../share/crashline`, then the build tree.
AssetsLookup FindAssets(const AssetsPlaces& places);

/// The folder the running binary is in, or empty when the system cannot tell.
std::string RunningBinaryFolder();

}  // namespace crash
