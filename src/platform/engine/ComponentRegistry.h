#pragma once
// The component registry: every component type that scene and template files may name, with a
// small reflection table of the fields a file may set. The file loader (framework) turns a
// file's values into FieldValues of the declared kind and reports mismatches; this layer knows
// nothing of the file format.
//
//   ComponentRegistry::Instance().Register<Mine>("Mine")
//       .Field("power", &Mine::power)
//       .Field("target", &Mine::target);          // SceneObject*: a path in the same file
//
// Each layer registers its types in one Register...Components() function that start-up calls.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <variant>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace crash {

class SceneObject;

enum class FieldKind { Bool, Int, Float, String, Vec2, Vec3, Color, FloatList, StringList, Vec3List, ColorList, ObjectRef, ObjectRefList, Enum };

/// A field value as the loader hands it over: the alternative matches the field's kind
/// (Enum fields arrive as int).
using FieldValue = std::variant<bool, int, float, std::string, Vec2, Vec3, Color, std::vector<float>,
                                std::vector<std::string>, std::vector<Vec3>, std::vector<Color>, SceneObject*,
                                std::vector<SceneObject*>>;

const char* FieldKindName(FieldKind kind);

struct FieldInfo {
  std::string Name;
  FieldKind Kind = FieldKind::Float;
  std::vector<std::string> EnumNames;  // Enum: the name of value i
  std::function<void(Component&, const FieldValue&)> Set;
};

struct ComponentTypeInfo {
  std::string Name;
  std::function<std::unique_ptr<Component>()> Create;
  ComponentPhases Phases = kEveryPhase;  // hand to SceneObject::AttachComponent with what Create made
  std::vector<FieldInfo> Fields;
  const FieldInfo* FindField(std::string_view name) const;
};

template <class T> class ComponentTypeBuilder;

class ComponentRegistry {
 public:
  static ComponentRegistry& Instance();

  template <class T> ComponentTypeBuilder<T> Register(std::string name);
  /// The type registered under `name`, or nullptr.
  const ComponentTypeInfo* Find(std::string_view name) const;
  std::vector<std::string> TypeNames() const;

 private:
  ComponentTypeInfo& Add(std::string name, std::function<std::unique_ptr<Component>()> create);
  template <class T> friend class ComponentTypeBuilder;
  std::unordered_map<std::string, std::unique_ptr<ComponentTypeInfo>> m_Types;
};

namespace detail {
template <class M> constexpr FieldKind KindOf() {
  if constexpr (std::is_same_v<M, bool>) return FieldKind::Bool;
  else if constexpr (std::is_same_v<M, int>) return FieldKind::Int;
  else if constexpr (std::is_same_v<M, float>) return FieldKind::Float;
  else if constexpr (std::is_same_v<M, std::string>) return FieldKind::String;
  else if constexpr (std::is_same_v<M, Vec2>) return FieldKind::Vec2;
  else if constexpr (std::is_same_v<M, Vec3>) return FieldKind::Vec3;
  else if constexpr (std::is_same_v<M, Color>) return FieldKind::Color;
  else if constexpr (std::is_same_v<M, std::vector<float>>) return FieldKind::FloatList;
  else if constexpr (std::is_same_v<M, std::vector<std::string>>) return FieldKind::StringList;
  else if constexpr (std::is_same_v<M, std::vector<Vec3>>) return FieldKind::Vec3List;
  else if constexpr (std::is_same_v<M, std::vector<Color>>) return FieldKind::ColorList;
  else if constexpr (std::is_same_v<M, SceneObject*>) return FieldKind::ObjectRef;
  else if constexpr (std::is_same_v<M, std::vector<SceneObject*>>) return FieldKind::ObjectRefList;
  else static_assert(sizeof(M) == 0, "field type has no FieldKind");
}
}  // namespace detail

template <class T> class ComponentTypeBuilder {
 public:
  explicit ComponentTypeBuilder(ComponentTypeInfo& info) : m_Info(info) {}

  /// A plain field; its kind follows the member's type.
  template <class M> ComponentTypeBuilder& Field(std::string name, M T::*member) {
    FieldInfo f;
    f.Name = std::move(name);
    f.Kind = detail::KindOf<M>();
    f.Set = [member](Component& c, const FieldValue& v) { static_cast<T&>(c).*member = std::get<M>(v); };
    m_Info.Fields.push_back(std::move(f));
    return *this;
  }
  /// An enumeration field written by name (or by number) in files; value i is names[i].
  template <class E> ComponentTypeBuilder& Enum(std::string name, E T::*member, std::vector<std::string> names) {
    FieldInfo f;
    f.Name = std::move(name);
    f.Kind = FieldKind::Enum;
    f.EnumNames = std::move(names);
    f.Set = [member](Component& c, const FieldValue& v) { static_cast<T&>(c).*member = static_cast<E>(std::get<int>(v)); };
    m_Info.Fields.push_back(std::move(f));
    return *this;
  }
  /// A field applied through a setter (properties with side effects, derived members).
  template <class V> ComponentTypeBuilder& Property(std::string name, std::function<void(T&, const V&)> set) {
    FieldInfo f;
    f.Name = std::move(name);
    f.Kind = detail::KindOf<V>();
    f.Set = [set = std::move(set)](Component& c, const FieldValue& v) { set(static_cast<T&>(c), std::get<V>(v)); };
    m_Info.Fields.push_back(std::move(f));
    return *this;
  }

 private:
  ComponentTypeInfo& m_Info;
};

template <class T> ComponentTypeBuilder<T> ComponentRegistry::Register(std::string name) {
  static_assert(std::is_base_of_v<Component, T>);
  ComponentTypeInfo& info = Add(std::move(name), [] { return std::make_unique<T>(); });
  info.Phases = PhasesOf<T>();
  return ComponentTypeBuilder<T>(info);
}

}  // namespace crash
