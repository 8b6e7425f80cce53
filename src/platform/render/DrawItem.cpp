/*
 * Reorders draw items so that those able to share a draw call become neighbours. SameGeometry and
 * the stricter SameLook both fit as the test GroupAlike applies.
 */
#include "platform/render/DrawItem.h"

#include <algorithm>
#include <unordered_map>

#include "platform/render/GpuMesh.h"
#include "platform/render/Material.h"

namespace crash {

bool SameGeometry(const DrawItem& a, const DrawItem& b) { return a.Gpu == b.Gpu && a.Submesh == b.Submesh; }

bool SameLook(const DrawItem& a, const DrawItem& b) {
  // Comparing pointers first spares the full material comparison; two separate materials with
  // equal contents still match.
  return SameGeometry(a, b) && a.Texture == b.Texture && a.Mirrored == b.Mirrored &&
         (a.Surface == b.Surface || *a.Surface == *b.Surface);
}

void GroupAlike(std::vector<DrawItem>& items, bool (*alike)(const DrawItem&, const DrawItem&)) {
  if (items.size() < 2) return;
  // Only items of one submesh can be alike: each submesh keeps the first item of each of its groups.
  struct Group {
    std::size_t Leader;  // index of the first member
  };
  std::unordered_map<const void*, std::vector<Group>> groupsOf;  // by submesh range
  std::vector<std::size_t> groupOf(items.size());
  bool moved = false;
  for (std::size_t i = 0; i < items.size(); ++i) {
    const DrawItem& item = items[i];
    std::vector<Group>& groups = groupsOf[&item.Gpu->Submeshes[item.Submesh]];
    // Only the group's leader is compared, so alike must be transitive and must not match items of
    // different submeshes.
    const auto found = std::find_if(groups.begin(), groups.end(), [&](const Group& g) { return alike(items[g.Leader], item); });
    if (found == groups.end()) {
      groups.push_back({i});
      groupOf[i] = i;
    } else {
      groupOf[i] = found->Leader;
      // The first item always opens a group, so i - 1 is valid here. Joining a group the previous
      // item is not in means the order must change.
      moved = moved || groupOf[i - 1] != found->Leader;
    }
  }
  if (!moved) return;
  std::vector<std::size_t> order(items.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  // Sorting stably by leader index turns A B A C B into A A B B C.
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return groupOf[a] < groupOf[b]; });
  std::vector<DrawItem> grouped;
  grouped.reserve(items.size());
  for (std::size_t i : order) grouped.push_back(items[i]);
  items = std::move(grouped);
}

}  // namespace crash
