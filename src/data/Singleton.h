#pragma once
// One live component of class T for the whole application, reached through T::Instance().
//
// Instance() takes the object of class T already in the loaded scenes, or makes a scene object
// "Singleton of <T>" carrying a new one. The first T to wake becomes the instance, runs Init()
// and moves its scene object to the persistent scene, so it survives scene changes; a second T
// that wakes while the instance lives removes itself at once. The instance is forgotten when it
// is destroyed (the world going away, say), so the next Instance() makes a fresh one.
// Main thread only.

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/World.h"
#include "platform/framework/ClassName.h"

namespace crash {

template <class T>
class Singleton : public Component {
 public:
  /// The live instance; made when there is none. Owned by its scene object, which the world owns.
  static T& Instance() {
    if (!instance) {
      World& world = World::Current();
      T* existing = world.FindObjectOfType<T>(true);
      if (existing && !existing->IsDestroyed()) {
        instance = existing;
      } else {
        SceneObject& object = world.CreateObject("Singleton of " + ReadableClassName(typeid(T)));
        object.AddComponent<T>();  // wakes at once: Awake makes it the instance
      }
    }
    return *instance;
  }
  /// The live instance, or null when none has been made.
  static T* InstanceOrNull() { return instance; }

  void Awake() override {
    if (instance && instance != this) {
      GetWorld().Destroy(*this);
      return;
    }
    instance = static_cast<T*>(this);
    Init();
    if (!Object().Parent()) Object().MarkPersistent();
  }

  void OnDestroy() override {
    if (instance == this) instance = nullptr;
  }

 protected:
  /// Called once, when this object becomes the instance.
  virtual void Init() {}

 private:
  static inline T* instance = nullptr;
};

}  // namespace crash
