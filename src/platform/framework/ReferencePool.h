#pragma once
// Process-wide pools of reusable objects, one pool per concrete class. Main thread only.
//
// Acquire<T>() hands out an owning handle (Pooled<T>); when the handle lets go of the object,
// the object's Clear() runs and it goes back to the pool of its class. There is no way to give an
// object back twice or to keep using it after it went back, because only the handle can return it.

#include <memory>
#include <typeindex>
#include <typeinfo>
#include <type_traits>

#include "platform/framework/IReference.h"

namespace crash {

/// Returns an object to its pool; the deleter of every Pooled handle.
struct ReferenceReleaser {
  void operator()(IReference* reference) const;
};

/// Owning handle of a pooled object. Moving it (also into a handle of a base class) moves the
/// ownership; destroying it returns the object to its pool.
template <class T>
using Pooled = std::unique_ptr<T, ReferenceReleaser>;

/// Counters of one class's pool, for diagnostics and tests.
struct ReferencePoolInfo {
  int Unused = 0;    // objects waiting in the pool
  int Using = 0;     // objects handed out and not yet returned
  int Acquired = 0;  // Acquire calls so far
  int Released = 0;  // returns so far
  int Created = 0;   // objects constructed because the pool was empty
};

class ReferencePool {
 public:
  /// A cleared object of class T: a pooled one when there is one, else a new one.
  template <class T>
  static Pooled<T> Acquire() {
    static_assert(std::is_base_of_v<IReference, T>, "pooled classes derive from IReference");
    IReference* reused = TakeUnused(typeid(T));
    T* object = reused ? static_cast<T*>(reused) : new T();
    if (!reused) NoteCreated(typeid(T));
    return Pooled<T>(object);
  }

  template <class T>
  static ReferencePoolInfo Info() {
    return InfoOf(typeid(T));
  }

  /// Destroys the unused objects of every pool; handed-out objects are unaffected.
  static void ClearUnused();

 private:
  friend struct ReferenceReleaser;
  static IReference* TakeUnused(const std::type_info& type);
  static void NoteCreated(const std::type_info& type);
  static void Release(IReference* reference);
  static ReferencePoolInfo InfoOf(const std::type_info& type);
};

}  // namespace crash
