/*
 * Keeps one process-wide list of kind, key and object id, which Add and Remove edit and Find
 * searches from the newest entry back.
 */
#include "ui/PressableItems.h"

#include <algorithm>
#include <vector>

#include "platform/engine/World.h"

namespace crash {
namespace {

struct Entry {
  std::string Kind;
  std::string Key;
  ObjectId Item;
};

std::vector<Entry>& Entries() {
  static std::vector<Entry> entries;
  return entries;
}

}  // namespace

void PressableItems::Add(std::string kind, std::string key, const SceneObject& item) {
  // Adding the same triple again moves it to the end instead of doubling it. This runs before the
  // moves below, which empty both strings.
  Remove(kind, key, item);
  Entries().push_back({std::move(kind), std::move(key), item.Id()});
}

void PressableItems::Remove(std::string_view kind, std::string_view key, const SceneObject& item) {
  std::erase_if(Entries(), [&](const Entry& e) { return e.Item == item.Id() && e.Kind == kind && e.Key == key; });
}

SceneObject* PressableItems::Find(const World& world, std::string_view kind, std::string_view key) {
  const std::vector<Entry>& entries = Entries();
  for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
    if (it->Kind != kind || it->Key != key) continue;
    SceneObject* item = world.FindObject(it->Item);
    // An inactive or destroyed newest entry does not end the search; an older one may still match.
    if (item && item->ActiveInHierarchy()) return item;
  }
  return nullptr;
}

}  // namespace crash
