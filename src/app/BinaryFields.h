#pragma once
// The pieces of the game's own binary files (ride recordings, ghosts): a byte writer and a
// checked reader of varints (LEB128), 4-byte little-endian floats and length-prefixed strings,
// and the frame around a body: a magic, a 16-bit version, the body and its FNV-1a checksum.
// Reading checks every count against the bytes left, so no file can make it allocate more than
// its own size allows; a failure throws std::runtime_error, which the file's reader turns into
// a message naming the file.

#include <bit>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

namespace crash {

inline std::uint32_t Checksum(std::string_view bytes) {
  std::uint32_t hash = 2166136261u;
  for (const char c : bytes) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
  return hash;
}

class Writer {
 public:
  void Byte(std::uint8_t b) { m_Out.push_back(static_cast<char>(b)); }
  void Unsigned(std::uint64_t v) {
    for (; v >= 0x80; v >>= 7) Byte(static_cast<std::uint8_t>(v | 0x80));
    Byte(static_cast<std::uint8_t>(v));
  }
  void Signed(std::int64_t v) { Unsigned((static_cast<std::uint64_t>(v) << 1) ^ static_cast<std::uint64_t>(v >> 63)); }
  void Fixed(std::uint64_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) Byte(static_cast<std::uint8_t>(v >> (8 * i)));
  }
  void Float(float f) { Fixed(std::bit_cast<std::uint32_t>(f), 4); }
  void Text(std::string_view s) {
    Unsigned(s.size());
    m_Out.append(s);
  }
  std::string& Bytes() { return m_Out; }

 private:
  std::string m_Out;
};

// Every read checks the bytes left; a failure throws and Decode turns it into the error.
class Reader {
 public:
  explicit Reader(std::string_view bytes) : m_In(bytes) {}
  std::uint8_t Byte() {
    Need(1);
    return static_cast<std::uint8_t>(m_In[m_At++]);
  }
  std::uint64_t Unsigned() {
    std::uint64_t v = 0;
    for (int shift = 0; shift < 64; shift += 7) {
      const std::uint8_t b = Byte();
      v |= static_cast<std::uint64_t>(b & 0x7f) << shift;
      if (!(b & 0x80)) return v;
    }
    throw std::runtime_error("a number runs on too long");
  }
  std::int64_t Signed() {
    const std::uint64_t v = Unsigned();
    return static_cast<std::int64_t>(v >> 1) ^ -static_cast<std::int64_t>(v & 1);
  }
  int SmallInt() {
    const std::int64_t v = Signed();
    if (v < -1000000 || v > 1000000) throw std::runtime_error("a number out of range");
    return static_cast<int>(v);
  }
  std::uint64_t Fixed(int bytes) {
    Need(static_cast<std::size_t>(bytes));
    std::uint64_t v = 0;
    for (int i = 0; i < bytes; ++i) v |= static_cast<std::uint64_t>(static_cast<unsigned char>(m_In[m_At++])) << (8 * i);
    return v;
  }
  float Float() { return std::bit_cast<float>(static_cast<std::uint32_t>(Fixed(4))); }
  std::string Text() {
    const std::size_t size = Count(1);
    std::string s(m_In.substr(m_At, size));
    m_At += size;
    return s;
  }
  /// A count of things at least `minBytes` each: never more than the bytes left allow.
  std::size_t Count(std::size_t minBytes) {
    const std::uint64_t n = Unsigned();
    if (n > (m_In.size() - m_At) / minBytes) throw std::runtime_error("cut short (a count of " + std::to_string(n) + " runs past the end)");
    return static_cast<std::size_t>(n);
  }
  bool AtEnd() const { return m_At == m_In.size(); }

 private:
  void Need(std::size_t n) const {
    if (m_In.size() - m_At < n) throw std::runtime_error("cut short at byte " + std::to_string(m_At));
  }
  std::string_view m_In;
  std::size_t m_At = 0;
};

/// A file's body, or why there is none ("<name>: not a <kind>", "made by a newer game", "damaged").
struct FramedBody {
  std::optional<std::string_view> Body;
  std::string Error;
};

class FramedFile {
 public:
  static constexpr std::size_t kChecksumBytes = 4;

  static std::string Wrap(std::string_view magic, std::uint16_t version, std::string_view body);
  /// `kind` names what the file should be ("ride recording"); versions up to `newest` are read.
  static FramedBody Unwrap(std::string_view bytes, std::string_view magic, std::uint16_t newest, const std::string& name,
                           const char* kind);
  /// The whole file, or nothing with `error` set.
  static std::optional<std::string> Read(const std::string& path, std::string& error);
  /// Writes a temporary file beside `path` and renames it over; false with `error` set.
  static bool Write(const std::string& path, std::string_view bytes, std::string& error);

  /// What `readBody` (a Reader over the body in, the contents out) makes of a framed file, or
  /// nothing and why: a bad frame, or a body it throws on ("<name>: damaged (<what>)").
  template <class Contents, class ReadBody>
  static std::pair<std::optional<Contents>, std::string> Decode(std::string_view bytes, std::string_view magic,
                                                                std::uint16_t newest, const std::string& name,
                                                                const char* kind, ReadBody readBody) {
    const FramedBody framed = Unwrap(bytes, magic, newest, name, kind);
    if (!framed.Body) return {std::nullopt, framed.Error};
    try {
      Reader reader(*framed.Body);
      return {readBody(reader), ""};
    } catch (const std::exception& e) {
      return {std::nullopt, name + ": damaged (" + e.what() + ")"};
    }
  }
  /// Decode of the file at `path`, or nothing and why it could not be read.
  template <class Contents, class ReadBody>
  static std::pair<std::optional<Contents>, std::string> Load(const std::string& path, std::string_view magic,
                                                              std::uint16_t newest, const char* kind,
                                                              ReadBody readBody) {
    std::string error;
    const std::optional<std::string> bytes = Read(path, error);
    if (!bytes) return {std::nullopt, error};
    return Decode<Contents>(*bytes, magic, newest, path, kind, readBody);
  }
};

}  // namespace crash
