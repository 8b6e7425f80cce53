/*
 * Keeps the idle objects and counters of each pooled class in one process-wide map. Acquire in the
 * header calls TakeUnused first and constructs an object only when that returns null; the handle's
 * deleter later brings the object back through Release.
 */
#include "platform/framework/ReferencePool.h"

#include <unordered_map>
#include <vector>

namespace crash {
namespace {

struct TypePool {
  std::vector<std::unique_ptr<IReference>> Unused;
  ReferencePoolInfo Counts;
};

// Never destroyed: a handle released during static destruction must still find its pool.
std::unordered_map<std::type_index, TypePool>& Pools() {
  static auto* pools = new std::unordered_map<std::type_index, TypePool>();
  return *pools;
}

}  // namespace

void ReferenceReleaser::operator()(IReference* reference) const { ReferencePool::Release(reference); }

IReference* ReferencePool::TakeUnused(const std::type_info& type) {
  TypePool& pool = Pools()[std::type_index(type)];
  ++pool.Counts.Acquired;
  ++pool.Counts.Using;
  if (pool.Unused.empty()) return nullptr;
  // Gives up ownership first, so that pop_back removes an empty pointer and doesn't destroy the
  // object.
  IReference* reference = pool.Unused.back().release();
  pool.Unused.pop_back();
  --pool.Counts.Unused;
  return reference;
}

void ReferencePool::NoteCreated(const std::type_info& type) { ++Pools()[std::type_index(type)].Counts.Created; }

void ReferencePool::Release(IReference* reference) {
  if (!reference) return;
  reference->Clear();
  // typeid gives the object's concrete class, so an object released through a handle of a base
  // class still returns to its own pool.
  TypePool& pool = Pools()[std::type_index(typeid(*reference))];
  pool.Unused.emplace_back(reference);
  ++pool.Counts.Unused;
  --pool.Counts.Using;
  ++pool.Counts.Released;
}

ReferencePoolInfo ReferencePool::InfoOf(const std::type_info& type) {
  const auto& pools = Pools();
  // Uses find because indexing would create a pool for a class that was merely asked about.
  const auto it = pools.find(std::type_index(type));
  return it == pools.end() ? ReferencePoolInfo{} : it->second.Counts;
}

void ReferencePool::ClearUnused() {
  for (auto& [type, pool] : Pools()) {
    pool.Unused.clear();
    pool.Counts.Unused = 0;
  }
}

}  // namespace crash
