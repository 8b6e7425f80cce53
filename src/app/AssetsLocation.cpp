/*
 * Builds an ordered list of candidate folders, takes the first that holds a GameMain directory,
 * and records each one it checks so that a failed search can be explained to the player.
 */
#include "app/AssetsLocation.h"

#include <SDL.h>

#include <filesystem>

namespace crash {
namespace {

namespace fs = std::filesystem;

bool HoldsGameMain(const std::string& folder) {
  std::error_code ec;
  return fs::is_directory(fs::path(folder) / "GameMain", ec);
}

bool SameFolder(const std::string& a, const std::string& b) {
  std::error_code ec;
  // Compares the folders on disk, not their spelling, so a trailing separator does not matter; a
  // missing folder gives false through ec instead of throwing.
  return !a.empty() && !b.empty() && fs::equivalent(a, b, ec);
}

std::vector<std::string> Candidates(const AssetsPlaces& places) {
  if (!places.Flag.empty()) return {places.Flag};
  std::vector<std::string> candidates;
  // Worked out on the text alone: /opt/game/bin/ gives /opt/game/share/crashline, and a symlinked
  // bin is not followed.
  if (!places.BinaryFolder.empty())
    candidates.push_back((fs::path(places.BinaryFolder) / ".." / "share" / "crashline").lexically_normal().string());
  if (!places.BuildTreeAssets.empty() && SameFolder(places.BinaryFolder, places.BuildFolder))
    candidates.push_back(places.BuildTreeAssets);
  return candidates;
}

}  // namespace

std::string AssetsLookup::Error() const {
  // With the flag set it is the sole candidate, so Tried holds exactly that entry.
  if (FromFlag) return "--assets " + Tried.front() + ": there is no GameMain folder there";
  if (Tried.empty()) return "no game assets: the folder of the running binary is unknown; name them with --assets DIR";
  std::string places;
  for (const std::string& place : Tried) places += (places.empty() ? "" : " or ") + place;
  return "no game assets (a GameMain folder) in " + places + "; name them with --assets DIR";
}

AssetsLookup FindAssets(const AssetsPlaces& places) {
  AssetsLookup lookup;
  lookup.FromFlag = !places.Flag.empty();
  for (const std::string& candidate : Candidates(places)) {
    lookup.Tried.push_back(candidate);
    if (HoldsGameMain(candidate)) {
      lookup.Folder = candidate;
      break;
    }
  }
  return lookup;
}

std::string RunningBinaryFolder() {
  char* base = SDL_GetBasePath();
  if (!base) return "";
  std::string folder = base;
  // SDL leaves the string to the caller, so it is freed once copied.
  SDL_free(base);
  return folder;
}

}  // namespace crash
