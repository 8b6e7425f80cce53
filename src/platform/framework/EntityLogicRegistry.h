#pragma once
// The entity logic types the EntityService can create, by name. A type registers itself the
// first time it is shown through ShowEntity<T>; a data-driven caller may show a registered type
// by its name ("MyBike"). Process-wide, main thread only.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>

#include "platform/framework/ClassName.h"
#include "platform/framework/EntityLogic.h"

namespace crash {

class SceneObject;

struct EntityLogicType {
  /// The class name without namespaces ("MyBike"), unless registered under another.
  std::string Name;
  const std::type_info* Type = nullptr;
  std::function<std::unique_ptr<EntityLogic>()> Create;
  /// A logic of exactly this type already on the object (placed there by the template, with its
  /// fields set from the file), or null.
  std::function<EntityLogic*(const SceneObject&)> FindOn;
  ComponentPhases Phases = kEveryPhase;  // of what Create makes (SceneObject::AttachComponent)
};

class EntityLogicRegistry {
 public:
  static EntityLogicRegistry& Instance();

  /// The entry of T, registered under its class name on first use.
  template <class T>
  const EntityLogicType& Of() {
    static_assert(std::is_base_of_v<EntityLogic, T>, "entity logic types derive from EntityLogic");
    if (const EntityLogicType* known = FindType(typeid(T))) return *known;
    return Add(EntityLogicType{ReadableClassName(typeid(T)), &typeid(T), [] { return std::make_unique<T>(); },
                               [](const SceneObject& object) -> EntityLogic* {
                                 for (T* logic : object.GetComponents<T>())
                                   if (typeid(*logic) == typeid(T)) return logic;
                                 return nullptr;
                               },
                               PhasesOf<T>()});
  }

  /// The type registered under `name`, or null.
  const EntityLogicType* Find(std::string_view name) const;

 private:
  const EntityLogicType* FindType(const std::type_info& type) const;
  /// A second type under a name already taken keeps working through Of<T>() but cannot be found
  /// by that name (an error says so); the first stays.
  const EntityLogicType& Add(EntityLogicType type);

  std::unordered_map<std::type_index, std::unique_ptr<EntityLogicType>> m_ByType;
  std::unordered_map<std::string, const EntityLogicType*> m_ByName;
};

}  // namespace crash
