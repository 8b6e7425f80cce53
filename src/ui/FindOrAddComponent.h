#pragma once
// The component of type T on an object, added when it has none: how forms, groups and buttons
// make sure of their drawing layer, group opacity and hit tester whatever the layout declared.

#include "platform/engine/SceneObject.h"

namespace crash {

template <class T> T& FindOrAddComponent(SceneObject& object) {
  if (T* found = object.GetComponent<T>()) return *found;
  return *object.AddComponent<T>();
}

}  // namespace crash
