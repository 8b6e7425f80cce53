#pragma once
// A data table's lookup from row id to the row's place in file order: pairs kept sorted by id,
// found by binary search. Tables list their ids in rising order almost always, so adding a row
// is an append and a table of thousands of rows costs one allocation, not one a row.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace crash {

class DataRowIndex {
 public:
  void Reserve(std::size_t count) { m_Entries.reserve(count); }
  void Clear() { m_Entries.clear(); }

  /// Enters `id` at `slot`; false, leaving the index as it was, when the id is already in it.
  bool Insert(std::int32_t id, std::size_t slot) {
    if (m_Entries.empty() || m_Entries.back().first < id) {
      m_Entries.emplace_back(id, slot);
      return true;
    }
    const auto at = LowerBound(id);
    if (at != m_Entries.end() && at->first == id) return false;
    m_Entries.insert(at, {id, slot});
    return true;
  }

  std::optional<std::size_t> Find(std::int32_t id) const {
    const auto at = LowerBound(id);
    if (at == m_Entries.end() || at->first != id) return std::nullopt;
    return at->second;
  }

 private:
  using Entry = std::pair<std::int32_t, std::size_t>;
  std::vector<Entry>::const_iterator LowerBound(std::int32_t id) const {
    return std::lower_bound(m_Entries.begin(), m_Entries.end(), id, [](const Entry& e, std::int32_t v) { return e.first < v; });
  }

  std::vector<Entry> m_Entries;
};

}  // namespace crash
