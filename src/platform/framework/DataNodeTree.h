#pragma once
// The run-time data-node tree: values shared between procedures, game modes and forms for the
// life of the application, reached by dotted paths ("DataNode.ReLifePointIndex" is the node
// "ReLifePointIndex" under the node "DataNode"). Nothing here is persisted. Main thread only.

#include <concepts>
#include <optional>
#include <string>
#include <string_view>

#include "platform/framework/DataNode.h"

namespace crash {

/// The value types a data node holds.
template <class T>
concept DataNodeType = std::same_as<T, int> || std::same_as<T, float> || std::same_as<T, bool> ||
                       std::same_as<T, std::string>;

class DataNodeTree {
 public:
  DataNodeTree() : m_Root("<Root>", nullptr) {}

  /// Stores the value at the path, making the nodes on the way. False, with an error logged, for
  /// a malformed path (empty, or with an empty part such as "A..B").
  template <DataNodeType T>
  bool Set(std::string_view path, T value) {
    DataNode* node = GetOrAddNode(path);
    if (node) node->SetValue(std::move(value));
    return node != nullptr;
  }
  bool Set(std::string_view path, const char* value) { return Set(path, std::string(value)); }

  /// The value at the path when it holds a T; nothing when the path has no value. A value of
  /// another type also gives nothing, with a warning naming the path and both types.
  template <DataNodeType T>
  std::optional<T> Find(std::string_view path) const {
    const DataNode* node = GetNode(path);
    if (!node || !node->HasValue()) return std::nullopt;
    if (const T* value = std::get_if<T>(&node->Value())) return *value;
    WarnTypeMismatch(*node, ValueTypeName<T>());
    return std::nullopt;
  }

  /// As Find, with `fallback` in place of nothing.
  template <DataNodeType T>
  T Get(std::string_view path, T fallback = T{}) const {
    return Find<T>(path).value_or(std::move(fallback));
  }

  /// True when a node exists at the path (with or without a value).
  bool Has(std::string_view path) const { return GetNode(path) != nullptr; }
  bool HasValue(std::string_view path) const;
  /// Removes the node with its whole subtree; false when there is none.
  bool Remove(std::string_view path);
  /// Removes every node.
  void Clear() { m_Root.RemoveAllChildren(); }

  /// The node at the path, or none (also for a malformed path).
  const DataNode* GetNode(std::string_view path) const;
  /// The node at the path, made when missing; none, with an error logged, for a malformed path.
  DataNode* GetOrAddNode(std::string_view path);
  const DataNode& Root() const { return m_Root; }

 private:
  template <class T>
  static const char* ValueTypeName() {
    return DataNodeValueTypeName(DataNodeValue(std::in_place_type<T>));
  }
  static void WarnTypeMismatch(const DataNode& node, const char* wanted);

  DataNode m_Root;
};

}  // namespace crash
