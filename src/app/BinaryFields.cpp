/*
 * Builds and checks the frame around a binary body, and moves whole files to and from disk. Unwrap
 * returns a view into the bytes it was given, so they must outlive the result. Wrap and Unwrap
 * share one layout and must change together.
 */
#include "app/BinaryFields.h"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace crash {

std::string FramedFile::Wrap(std::string_view magic, std::uint16_t version, std::string_view body) {
  Writer file;
  file.Bytes().append(magic);
  file.Fixed(version, 2);
  file.Bytes().append(body);
  // The checksum covers the body alone, not the magic or version.
  file.Fixed(Checksum(body), kChecksumBytes);
  return std::move(file.Bytes());
}

FramedBody FramedFile::Unwrap(std::string_view bytes, std::string_view magic, std::uint16_t newest,
                              const std::string& name, const char* kind) {
  const std::size_t headerBytes = magic.size() + 2;
  if (bytes.size() < headerBytes || bytes.substr(0, magic.size()) != magic)
    return {std::nullopt, name + ": not a " + kind};
  // Low byte first, as Wrap wrote it: bytes 0x2C, 0x01 give 300.
  const unsigned version = static_cast<unsigned char>(bytes[magic.size()]) |
                           static_cast<unsigned>(static_cast<unsigned char>(bytes[magic.size() + 1])) << 8;
  // Tested before the length and checksum, so a newer format is reported as such even if its later
  // layout differs.
  if (version > newest)
    return {std::nullopt, name + ": made by a newer game (format " + std::to_string(version) + "; this one reads up to " +
                              std::to_string(newest) + ")"};
  if (version == 0) return {std::nullopt, name + ": damaged (format 0)"};
  // Keeps the unsigned subtraction below from wrapping; an empty body still passes.
  if (bytes.size() < headerBytes + kChecksumBytes) return {std::nullopt, name + ": damaged (cut short)"};
  const std::string_view body = bytes.substr(headerBytes, bytes.size() - headerBytes - kChecksumBytes);
  Reader checksum(bytes.substr(bytes.size() - kChecksumBytes));
  if (checksum.Fixed(kChecksumBytes) != Checksum(body)) return {std::nullopt, name + ": damaged (its checksum does not match)"};
  return {body, ""};
}

std::optional<std::string> FramedFile::Read(const std::string& path, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  std::string bytes;
  if (in) bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  // An empty file is not an error and yields an empty string.
  if (!in.is_open() || in.bad()) {
    error = path + ": cannot be read";
    return std::nullopt;
  }
  return bytes;
}

bool FramedFile::Write(const std::string& path, std::string_view bytes, std::string& error) {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::create_directories(fs::path(path).parent_path(), ec);
  const std::string temporary = path + ".tmp";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // The stream's failure state sticks, so this also catches a failed open or write. The old file
    // is still untouched here, and the enclosing block closes the stream before the rename.
    if (!out.flush()) {
      error = temporary + ": cannot be written";
      fs::remove(temporary, ec);
      return false;
    }
  }
  fs::rename(temporary, path, ec);
  if (ec) {
    error = path + ": cannot be replaced (" + ec.message() + ")";
    fs::remove(temporary, ec);
    return false;
  }
  return true;
}

}  // namespace crash
