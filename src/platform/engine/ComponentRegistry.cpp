/*
 * Holds the process-wide table from type name to factory and settable fields. Registration goes
 * through Add, whose returned entry the builder then fills with fields. A loader looks types up
 * with Find and their fields with FindField, both of which answer nullptr for an unknown name.
 */
#include "platform/engine/ComponentRegistry.h"

#include <algorithm>

namespace crash {

const char* FieldKindName(FieldKind kind) {
  switch (kind) {
    case FieldKind::Bool: return "bool";
    case FieldKind::Int: return "int";
    case FieldKind::Float: return "number";
    case FieldKind::String: return "string";
    case FieldKind::Vec2: return "[x, y]";
    case FieldKind::Vec3: return "[x, y, z]";
    case FieldKind::Color: return "[r, g, b] or [r, g, b, a]";
    case FieldKind::FloatList: return "list of numbers";
    case FieldKind::StringList: return "list of strings";
    case FieldKind::Vec3List: return "list of [x, y, z]";
    case FieldKind::ColorList: return "list of colours";
    case FieldKind::ObjectRef: return "object path";
    case FieldKind::ObjectRefList: return "list of object paths";
    case FieldKind::Enum: return "enumeration name";
  }
  // Reached only by a value outside the enumeration.
  return "?";
}

const FieldInfo* ComponentTypeInfo::FindField(std::string_view name) const {
  for (const FieldInfo& f : Fields)
    if (f.Name == name) return &f;
  return nullptr;
}

ComponentRegistry& ComponentRegistry::Instance() {
  static ComponentRegistry registry;
  return registry;
}

ComponentTypeInfo& ComponentRegistry::Add(std::string name, std::function<std::unique_ptr<Component>()> create) {
  // Registering twice (a second start-up in one process, as tests do) starts the table afresh.
  auto info = std::make_unique<ComponentTypeInfo>();
  info->Name = name;
  info->Create = std::move(create);
  // The reference outlives the move below: the map owns the entry by pointer, so it stays put as
  // the table grows, until the same name is added again.
  ComponentTypeInfo& ref = *info;
  m_Types[name] = std::move(info);
  return ref;
}

const ComponentTypeInfo* ComponentRegistry::Find(std::string_view name) const {
  auto it = m_Types.find(std::string(name));
  return it == m_Types.end() ? nullptr : it->second.get();
}

std::vector<std::string> ComponentRegistry::TypeNames() const {
  std::vector<std::string> names;
  for (const auto& [name, info] : m_Types) names.push_back(name);
  // The hash map has no dependable order; sorting gives the same list for the same types.
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace crash
