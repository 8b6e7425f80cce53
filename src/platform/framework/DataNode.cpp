/*
 * Implements a tree node that owns its children and points back to its parent without owning it.
 * Lookup, adding and removal share one linear search by name, and adding searches first, which
 * keeps sibling names unique.
 */
#include "platform/framework/DataNode.h"

#include <algorithm>

namespace crash {

const char* DataNodeValueTypeName(const DataNodeValue& value) {
  // Indexed by the variant's active alternative, so the order must match the types in
  // DataNodeValue.
  static constexpr const char* kNames[] = {"none", "int", "float", "bool", "string"};
  return kNames[value.index()];
}

DataNode::DataNode(std::string name, DataNode* parent) : m_Name(std::move(name)), m_Parent(parent) {}

// Recurses up to the root, whose own name is left out: root, then A, then B gives "A.B".
std::string DataNode::FullName() const {
  if (!m_Parent) return {};
  const std::string parentName = m_Parent->FullName();
  return parentName.empty() ? m_Name : parentName + "." + m_Name;
}

std::vector<std::unique_ptr<DataNode>>::const_iterator DataNode::ChildNamed(std::string_view name) const {
  return std::find_if(m_Children.begin(), m_Children.end(),
                      [&](const std::unique_ptr<DataNode>& child) { return child->m_Name == name; });
}

DataNode* DataNode::FindChild(std::string_view name) const {
  const auto it = ChildNamed(name);
  return it == m_Children.end() ? nullptr : it->get();
}

DataNode& DataNode::GetOrAddChild(std::string_view name) {
  if (DataNode* child = FindChild(name)) return *child;
  m_Children.push_back(std::make_unique<DataNode>(std::string(name), this));
  return *m_Children.back();
}

bool DataNode::RemoveChild(std::string_view name) {
  const auto it = ChildNamed(name);
  if (it == m_Children.end()) return false;
  // Destroys the child and everything below it, so pointers into that subtree become invalid.
  m_Children.erase(it);
  return true;
}

}  // namespace crash
