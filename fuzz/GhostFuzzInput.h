#pragma once
// The check the ghost-file fuzz target runs on each input, shared with the unit test that replays
// its seed corpus. As for ride files, the bytes are read as a whole file and as the body of a
// file with a good checksum; reading must not crash, a refusal must name the file, and an
// accepted ghost must write out and read back to the same bytes.

#include <string>
#include <string_view>

#include "app/GhostFile.h"

namespace crash::fuzz {

inline bool GhostBytesBehave(std::string_view bytes) {
  const GhostFileResult read = GhostFile::Decode(bytes, "fuzz.ghost");
  if (!read.Track) return read.Error.rfind("fuzz.ghost: ", 0) == 0;
  const std::string written = GhostFile::Encode(*read.Track);
  const GhostFileResult reread = GhostFile::Decode(written, "fuzz.ghost");
  return reread.Track && GhostFile::Encode(*reread.Track) == written;
}

inline bool GhostInputBehaves(std::string_view bytes) {
  return GhostBytesBehave(bytes) && GhostBytesBehave(GhostFile::Wrap(bytes));
}

}  // namespace crash::fuzz
