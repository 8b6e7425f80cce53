// Loading data tables: the six tables the game preloads, in text and binary form, and a large
// generated Sound table, each against a bare split of the same text into lines and tab-separated
// columns (the least any text loader has to do). Files are read once up front, so the figures
// are parsing and storing rows, not disk access. Counter "rows/s": table rows per second.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <string_view>

#include "data/AssetUtility.h"
#include "data/DRSound.h"
#include "data/DataTableExtension.h"
#include "platform/framework/DataTableService.h"

namespace crash {
namespace {

// Measures how fast table content already in memory becomes stored rows, at two levels: the game's
// tables go through a whole DataTableService, whose reader looks paths up in a map, and a
// generated Sound table goes straight into a DataTable. Input is prepared before the timed loop,
// and the rows counted over all iterations are reported as a rate. The text and binary generators
// must describe the same rows, or their rates can't be compared.
constexpr const char* kTableNames[] = {"Scene", "Music", "UIForm", "UISound", "Sound", "Entity"};

std::string ReadAsset(const std::string& assetPath) {
  // The path must start with "Assets/", which is cut off by length alone: "Assets/A/b.txt" is read
  // as A/b.txt under the assets folder. A file that can't be opened gives an empty string.
  const std::filesystem::path path = std::filesystem::path(CRASHLINE_ASSETS_DIR) / assetPath.substr(std::string_view("Assets/").size());
  std::ifstream stream(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
}

/// The game's table files, read once, keyed by asset path.
const std::map<std::string, std::string>& GameFiles() {
  // Filled on the first call and shared by later ones; it lives until the program ends, so readers
  // may keep a reference to it.
  static const std::map<std::string, std::string> files = [] {
    std::map<std::string, std::string> all;
    for (const char* name : kTableNames) {
      for (const bool fromBytes : {false, true}) {
        const std::string asset = AssetUtility::GetDataTableAsset(name, fromBytes);
        all[asset] = ReadAsset(asset);
      }
    }
    return all;
  }();
  return files;
}

DataTableFileReader MemoryReader(const std::map<std::string, std::string>& files) {
  // Holds the map by reference, so the map must outlive the reader. An unknown path gives empty
  // content and an error text instead of throwing.
  return [&files](const std::string& path) {
    const auto found = files.find(path);
    return found == files.end() ? DataTableFile{{}, "missing " + path} : DataTableFile{found->second, {}};
  };
}

/// Counts lines and columns the way a loader must at the very least: find line ends, then tabs.
std::size_t BareSplit(std::string_view text, std::size_t& columns) {
  std::size_t rows = 0;
  for (std::size_t start = 0; start < text.size();) {
    std::size_t end = start;
    while (end < text.size() && text[end] != '\r' && text[end] != '\n') ++end;
    const std::string_view line = text.substr(start, end - start);
    if (!line.empty() && line.front() != '#') {
      ++rows;
      // Each tab found adds a column and the search resumes one past it. The last column has no
      // tab after it, hence the extra increment below: "a\tb" has one tab and two columns.
      for (std::size_t tab = 0; (tab = line.find('\t', tab)) != std::string_view::npos; ++tab) ++columns;
      ++columns;
    }
    start = end + 1;
    // Takes "\r\n" as one line end. In "a\tb\r\n#x\n" the first line ends at 3, so the next starts
    // at 5; "#x" is skipped as a comment, leaving 1 row and 2 columns.
    if (end + 1 < text.size() && text[end] == '\r' && text[end + 1] == '\n') ++start;
  }
  return rows;
}

void LoadGameTables(benchmark::State& state, bool fromBytes) {
  const auto& files = GameFiles();
  std::size_t rows = 0;
  for (auto _ : state) {
    // A new service per iteration, so no table is already present from the one before.
    DataTableService service(MemoryReader(files));
    std::size_t loaded = 0;
    service.SetLoadCallbacks({[&](const DataTableLoadSuccess& s) { loaded += s.RowCount; },
                              [&](const DataTableLoadFailure& f) { state.SkipWithError(f.ErrorMessage.c_str()); }});
    for (const char* name : kTableNames) DataTableExtension::LoadDataTable(service, name, fromBytes, nullptr);
    // The callbacks are in place before the first load and the count is read only after this call,
    // so rows reported during either step are included.
    service.Update();
    rows += loaded;
    benchmark::DoNotOptimize(service.DataTableCount());
  }
  state.counters["rows/s"] = benchmark::Counter(static_cast<double>(rows), benchmark::Counter::kIsRate);
}

void BM_GameTablesText(benchmark::State& state) { LoadGameTables(state, false); }
void BM_GameTablesBinary(benchmark::State& state) { LoadGameTables(state, true); }

void BM_GameTablesBareSplit(benchmark::State& state) {
  const auto& files = GameFiles();
  std::size_t rows = 0;
  for (auto _ : state) {
    std::size_t columns = 0;
    for (const char* name : kTableNames) rows += BareSplit(files.at(AssetUtility::GetDataTableAsset(name, false)), columns);
    benchmark::DoNotOptimize(columns);
  }
  state.counters["rows/s"] = benchmark::Counter(static_cast<double>(rows), benchmark::Counter::kIsRate);
}

/// A Sound table of `count` rows in the game's text layout.
std::string LargeSoundText(int count) {
  // Lines starting with '#' are headers, and a data row starts with a tab, leaving its first
  // column empty. Row 98 has the name sound_1 (98 % 97), priority 98, loop True and distance 98.5.
  std::string text = "#\tSound table\r\n#\tId\t\tAssetName\tPriority\tLoop\tVolume\tSpatialBlend\tMaxDistance\r\n";
  for (int id = 1; id <= count; ++id) {
    text += "\t" + std::to_string(id) + "\tgenerated sound\tsound_" + std::to_string(id % 97) + "\t" +
            std::to_string(id % 100) + "\t" + (id % 2 ? "False" : "True") + "\t0.8\t0\t" + std::to_string(id % 500) +
            ".5\r\n";
  }
  return text;
}

// Writes seven bits a byte, lowest first, with the high bit set while more follow: 300 becomes AC
// 02. The loop tests at its end so that 0 still writes one byte.
void PutVarint(std::string& out, std::uint32_t value) {
  do {
    const char byte = static_cast<char>(value & 0x7F);
    value >>= 7;
    out += value != 0 ? static_cast<char>(byte | 0x80) : byte;
  } while (value != 0);
}

void PutFloat(std::string& out, float value) {
  char raw[sizeof value];
  std::memcpy(raw, &value, sizeof value);  // little-endian machine, as the format
  out.append(raw, sizeof value);
}

/// The same table as LargeSoundText in binary form.
std::string LargeSoundBytes(int count) {
  std::string body;
  PutVarint(body, static_cast<std::uint32_t>(count));
  for (int id = 1; id <= count; ++id) {
    std::string row;
    PutVarint(row, static_cast<std::uint32_t>(id));
    // The name is stored as an index into the string list at the end of the file, so this modulus
    // must match the number of strings written there. The text form's "generated sound" column has
    // no counterpart here.
    PutVarint(row, static_cast<std::uint32_t>(id % 97));
    PutVarint(row, static_cast<std::uint32_t>(id % 100));
    row += static_cast<char>(id % 2 ? 0 : 1);
    PutFloat(row, 0.8f);
    PutFloat(row, 0.0f);
    PutFloat(row, static_cast<float>(id % 500) + 0.5f);
    // The row is built apart because its size goes before it and varies with the id: row 98 takes
    // 16 bytes, row 200 takes 17, as its id needs two.
    PutVarint(body, static_cast<std::uint32_t>(row.size()));
    body += row;
  }
  std::string file;
  // Position of the string list from the start of the file. The 4 counts the offset field itself,
  // which is written low byte first.
  const auto offset = static_cast<std::uint32_t>(4 + body.size());
  for (int i = 0; i < 4; ++i) file += static_cast<char>((offset >> (8 * i)) & 0xFF);
  file += body;
  PutVarint(file, 97);
  // Written in index order, as rows refer to names by position.
  for (int i = 0; i < 97; ++i) {
    const std::string name = "sound_" + std::to_string(i);
    PutVarint(file, static_cast<std::uint32_t>(name.size()));
    file += name;
  }
  return file;
}

void ParseLargeSound(benchmark::State& state, const std::string& content, DataTableFormat format) {
  std::size_t rows = 0;
  for (auto _ : state) {
    // A new table each time, so ids never meet rows from an earlier pass.
    DataTable<DRSound> table;
    std::string error;
    if (!table.Parse(content, format, error)) state.SkipWithError(error.c_str());
    rows += table.Count();
  }
  state.counters["rows/s"] = benchmark::Counter(static_cast<double>(rows), benchmark::Counter::kIsRate);
}

void BM_LargeSoundText(benchmark::State& state) {
  ParseLargeSound(state, LargeSoundText(static_cast<int>(state.range(0))), DataTableFormat::Text);
}

void BM_LargeSoundBinary(benchmark::State& state) {
  ParseLargeSound(state, LargeSoundBytes(static_cast<int>(state.range(0))), DataTableFormat::Binary);
}

void BM_LargeSoundBareSplit(benchmark::State& state) {
  const std::string text = LargeSoundText(static_cast<int>(state.range(0)));
  std::size_t rows = 0;
  for (auto _ : state) {
    std::size_t columns = 0;
    // The two header lines are not counted, so a pass over 10000 generated rows adds exactly
    // 10000.
    rows += BareSplit(text, columns);
    benchmark::DoNotOptimize(columns);
  }
  state.counters["rows/s"] = benchmark::Counter(static_cast<double>(rows), benchmark::Counter::kIsRate);
}

}  // namespace
}  // namespace crash

BENCHMARK(crash::BM_GameTablesText);
BENCHMARK(crash::BM_GameTablesBinary);
BENCHMARK(crash::BM_GameTablesBareSplit);
BENCHMARK(crash::BM_LargeSoundText)->Arg(10000);
BENCHMARK(crash::BM_LargeSoundBinary)->Arg(10000);
BENCHMARK(crash::BM_LargeSoundBareSplit)->Arg(10000);

BENCHMARK_MAIN();
