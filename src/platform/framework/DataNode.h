#pragma once
// One node of the DataNodeTree: a name, an optional value and named children.

#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace crash {

/// What a data node can hold: nothing, or an int, float, bool or string.
using DataNodeValue = std::variant<std::monostate, int, float, bool, std::string>;

/// "none", "int", "float", "bool" or "string".
const char* DataNodeValueTypeName(const DataNodeValue& value);

class DataNode {
 public:
  /// A root has no parent; children are made through GetOrAddChild.
  DataNode(std::string name, DataNode* parent);
  DataNode(const DataNode&) = delete;
  DataNode& operator=(const DataNode&) = delete;

  const std::string& Name() const { return m_Name; }
  /// The dotted path from below the root ("DataNode.CurrentVehicle"); empty for the root.
  std::string FullName() const;
  DataNode* Parent() const { return m_Parent; }

  const DataNodeValue& Value() const { return m_Value; }
  void SetValue(DataNodeValue value) { m_Value = std::move(value); }
  bool HasValue() const { return !std::holds_alternative<std::monostate>(m_Value); }
  void ClearValue() { m_Value = std::monostate{}; }

  DataNode* FindChild(std::string_view name) const;
  DataNode& GetOrAddChild(std::string_view name);
  /// Removes the child with its whole subtree; false when there is none.
  bool RemoveChild(std::string_view name);
  void RemoveAllChildren() { m_Children.clear(); }
  int ChildCount() const { return static_cast<int>(m_Children.size()); }
  /// Children in the order they were added.
  const std::vector<std::unique_ptr<DataNode>>& Children() const { return m_Children; }

 private:
  std::vector<std::unique_ptr<DataNode>>::const_iterator ChildNamed(std::string_view name) const;

  std::string m_Name;
  DataNode* m_Parent;
  DataNodeValue m_Value;
  std::vector<std::unique_ptr<DataNode>> m_Children;
};

}  // namespace crash
