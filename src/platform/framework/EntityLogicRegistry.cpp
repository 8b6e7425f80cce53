/*
 * Holds one entry per logic class, owned by m_ByType, while m_ByName points to the same entries
 * for lookup by name.
 */
#include "platform/framework/EntityLogicRegistry.h"

#include "platform/engine/Log.h"

namespace crash {

EntityLogicRegistry& EntityLogicRegistry::Instance() {
  static EntityLogicRegistry s_Instance;
  return s_Instance;
}

const EntityLogicType* EntityLogicRegistry::Find(std::string_view name) const {
  const auto found = m_ByName.find(std::string(name));
  return found == m_ByName.end() ? nullptr : found->second;
}

const EntityLogicType* EntityLogicRegistry::FindType(const std::type_info& type) const {
  const auto found = m_ByType.find(std::type_index(type));
  return found == m_ByType.end() ? nullptr : found->second.get();
}

const EntityLogicType& EntityLogicRegistry::Add(EntityLogicType type) {
  const std::type_index key(*type.Type);
  // The entry lives behind a unique_ptr, so its address survives a rehash and the references and
  // pointers handed out stay valid.
  const EntityLogicType& added = *m_ByType.emplace(key, std::make_unique<EntityLogicType>(std::move(type))).first->second;
  // emplace does not overwrite, so the class that took the name first keeps it.
  if (!m_ByName.emplace(added.Name, &added).second) {
    Log::Error("entity logic type name \"" + added.Name + "\" is taken by another class; " +
               "this class can be shown by type only");
  }
  return added;
}

}  // namespace crash
