#pragma once
// The components of one type below an object, found by one walk of its subtree: a walk every
// frame over a level of thousands of objects costs more than the rest of the autopilot. Visits
// what a fresh GetComponentsInChildren<T>() would: in the same order, only those whose objects
// are still there and active and which are not being destroyed (no new ones join).

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/World.h"

namespace crash {

template <class T> class FoundOnce {
 public:
  void Find(const SceneObject& root) {
    m_Found.clear();
    for (T* t : root.GetComponentsInChildren<T>(true)) m_Found.push_back({t->Object().Id(), t});
  }

  template <class Fn> void ForEachActive(const World& world, Fn&& fn) const {
    for (const Entry& e : m_Found) {
      const SceneObject* object = world.FindObject(e.Object);
      if (object && object->ActiveInHierarchy() && Holds(*object, *e.Found)) fn(*e.Found);
    }
  }

 private:
  struct Entry {
    ObjectId Object;
    const T* Found;  // only read once its object is known to hold it
  };

  static bool Holds(const SceneObject& object, const T& found) {
    for (const auto& c : object.Components())
      if (c.get() == &found) return !c->IsDestroyed();
    return false;
  }

  std::vector<Entry> m_Found;
};

}  // namespace crash
