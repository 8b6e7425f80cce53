/*
 * Passes each log message, wrapped as an entry, to every installed sink in the order they were
 * added. The sink list is shared by the whole process and holds bare pointers, so a sink has to
 * stay alive until it is removed. One sink here prints lines to a file or stdout; the other keeps
 * entries in memory to be searched.
 */
#include "platform/engine/Log.h"

#include <algorithm>
#include <cstdio>

namespace crash {
namespace {
// Built on first use, so a sink may be added even during static initialisation.
std::vector<LogSink*>& Sinks() {
  static std::vector<LogSink*> sinks;
  return sinks;
}
}  // namespace

const char* LogLevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "INFO";
    case LogLevel::Warning: return "WARNING";
    case LogLevel::Error: return "ERROR";
  }
  // Reached only by a value outside the enumerators.
  return "INFO";
}

void Log::Info(std::string_view message) { Write(LogLevel::Info, message); }
void Log::Warning(std::string_view message) { Write(LogLevel::Warning, message); }
void Log::Error(std::string_view message) { Write(LogLevel::Error, message); }

void Log::Write(LogLevel level, std::string_view message) {
  LogEntry entry{level, std::string(message)};
  // A sink may remove itself while writing, so walk a copy.
  const std::vector<LogSink*> sinks = Sinks();
  for (LogSink* sink : sinks) sink->Write(entry);
}

void Log::AddSink(LogSink* sink) {
  auto& sinks = Sinks();
  // Adding a sink twice has no effect, so an entry is never written to it twice.
  if (std::find(sinks.begin(), sinks.end(), sink) == sinks.end()) sinks.push_back(sink);
}

void Log::RemoveSink(LogSink* sink) {
  auto& sinks = Sinks();
  sinks.erase(std::remove(sinks.begin(), sinks.end(), sink), sinks.end());
}

FileLogSink::FileLogSink(const std::string& path) {
  if (path == "-") {
    m_File = stdout;
  } else {
    m_File = std::fopen(path.c_str(), "w");
    // Only a file opened here is closed by the destructor; stdout stays open for the rest of the
    // program.
    m_OwnsFile = m_File != nullptr;
  }
}

FileLogSink::~FileLogSink() {
  if (m_OwnsFile) std::fclose(m_File);
}

void FileLogSink::Write(const LogEntry& entry) {
  // After a failed open, entries are dropped silently; IsOpen tells the caller.
  if (!m_File) return;
  std::fprintf(m_File, "%s %s\n", LogLevelName(entry.Level), entry.Message.c_str());
  // Flushing per entry hands each line to the system at once, so a later crash does not lose it.
  std::fflush(m_File);
}

bool LogCapture::Contains(std::string_view text) const { return Count(text) > 0; }

bool LogCapture::Contains(LogLevel level, std::string_view text) const {
  return std::any_of(m_Entries.begin(), m_Entries.end(), [&](const LogEntry& e) {
    return e.Level == level && e.Message.find(text) != std::string::npos;
  });
}

int LogCapture::Count(std::string_view text) const {
  // Counts matching entries, not occurrences: a message holding the text twice counts once.
  return static_cast<int>(std::count_if(m_Entries.begin(), m_Entries.end(), [&](const LogEntry& e) {
    return e.Message.find(text) != std::string::npos;
  }));
}

}  // namespace crash
