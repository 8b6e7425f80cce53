#pragma once
// The debug log: one line per entry, level then message. Every diagnostic of the game and the
// platform goes through here, so tests capture exactly what a player's log file would show.
// Main thread only.

#include <cstdio>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace crash {

enum class LogLevel { Info, Warning, Error };

/// Returns "INFO", "WARNING" or "ERROR".
const char* LogLevelName(LogLevel level);

struct LogEntry {
  LogLevel Level;
  std::string Message;
};

/// Receives every entry written while it is installed.
class LogSink {
 public:
  virtual ~LogSink() = default;
  virtual void Write(const LogEntry& entry) = 0;
};

class Log {
 public:
  static void Info(std::string_view message);
  static void Warning(std::string_view message);
  static void Error(std::string_view message);
  static void Write(LogLevel level, std::string_view message);

  /// Sinks are not owned; a sink removes itself before it is destroyed.
  static void AddSink(LogSink* sink);
  static void RemoveSink(LogSink* sink);
};

/// Writes entries as "LEVEL message" lines to a file, or to stdout for "-".
class FileLogSink : public LogSink {
 public:
  explicit FileLogSink(const std::string& path);
  ~FileLogSink() override;
  bool IsOpen() const { return m_File != nullptr; }
  void Write(const LogEntry& entry) override;

 private:
  std::FILE* m_File = nullptr;
  bool m_OwnsFile = false;
};

/// Records entries while alive; the test double for anything that logs.
class LogCapture : public LogSink {
 public:
  LogCapture() { Log::AddSink(this); }
  ~LogCapture() override { Log::RemoveSink(this); }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  void Write(const LogEntry& entry) override { m_Entries.push_back(entry); }
  const std::vector<LogEntry>& Entries() const { return m_Entries; }
  /// True when some entry of that level (any level when omitted) contains the text.
  bool Contains(std::string_view text) const;
  bool Contains(LogLevel level, std::string_view text) const;
  int Count(std::string_view text) const;
  void Clear() { m_Entries.clear(); }

 private:
  std::vector<LogEntry> m_Entries;
};

}  // namespace crash
