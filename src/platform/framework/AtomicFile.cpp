/*
 * Replaces files by writing a sibling ".tmp" file and renaming it, and reads regular files up to a
 * size limit. Writing runs in a fixed order: write, fsync, close, rename, then fsync of the
 * directory. Both directions use raw descriptors and turn errno into the caller's error text.
 */
#include "platform/framework/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace crash {
namespace {

// Reads errno when called, so it has to run before a later close or unlink can overwrite the
// value.
std::string SystemError(const std::string& what) { return what + ": " + std::strerror(errno); }

bool WriteAll(int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t written = ::write(fd, text.data(), text.size());
    if (written < 0) {
      // A signal arrived before anything was written, so the same bytes are tried again.
      if (errno == EINTR) continue;
      return false;
    }
    // write may accept only part of the text; the loop goes on with the rest.
    text.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

/// Makes the rename itself durable; failing here loses nothing, so the result is not reported.
void SyncDirectory(const std::filesystem::path& directory) {
  const int fd = ::open(directory.empty() ? "." : directory.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

bool WriteFileAtomically(const std::filesystem::path& path, std::string_view text, std::string& error) {
  std::filesystem::path temporary = path;
  temporary += ".tmp";
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    error = SystemError("cannot create " + temporary.string());
    return false;
  }
  std::string problem;
  if (!WriteAll(fd, text) || ::fsync(fd) != 0) problem = SystemError("cannot write " + temporary.string());
  // Runs even after a failed write so the descriptor is released; the first problem recorded is
  // the one kept.
  if (::close(fd) != 0 && problem.empty()) problem = SystemError("cannot write " + temporary.string());
  if (problem.empty() && ::rename(temporary.c_str(), path.c_str()) != 0) {
    problem = SystemError("cannot replace " + path.string());
  }
  if (!problem.empty()) {
    ::unlink(temporary.c_str());
    error = std::move(problem);
    return false;
  }
  SyncDirectory(path.parent_path());
  return true;
}

bool ReadWholeFile(const std::filesystem::path& path, std::string& text, std::string& error, std::size_t maxBytes) {
  // Non-blocking, so opening a pipe with no writer returns at once instead of waiting for one.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    error = SystemError("cannot open " + path.string());
    return false;
  }
  struct stat info {};
  // fstat looks at the opened descriptor, not the path, so the file checked is the file read.
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    error = path.string() + " is not a regular file";
    ::close(fd);
    return false;
  }
  std::string contents;
  char buffer[8192];
  while (true) {
    const ssize_t count = ::read(fd, buffer, sizeof buffer);
    if (count == 0) break;
    if (count < 0) {
      if (errno == EINTR) continue;
      error = SystemError("cannot read " + path.string());
      ::close(fd);
      return false;
    }
    contents.append(buffer, static_cast<std::size_t>(count));
    // Tested after appending, so exactly maxBytes is accepted, and contents can overshoot by at
    // most one 8192-byte buffer before the read is refused.
    if (contents.size() > maxBytes) {
      error = path.string() + " holds more than " + std::to_string(maxBytes) + " bytes";
      ::close(fd);
      return false;
    }
  }
  ::close(fd);
  // Assigned only on success; after a failure the caller's text is unchanged.
  text = std::move(contents);
  return true;
}

}  // namespace crash
