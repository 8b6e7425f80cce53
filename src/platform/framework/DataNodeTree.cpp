/*
 * Resolves dotted paths to nodes by splitting them and walking down from the root one child at a
 * time. Reading and removing never create nodes; only GetOrAddNode does. The root itself cannot be
 * addressed, because an empty path is malformed.
 */
#include "platform/framework/DataNodeTree.h"

#include <vector>

#include "platform/engine/Log.h"

namespace crash {
namespace {

/// The parts of a dotted path; none when the path is empty or has an empty part.
std::optional<std::vector<std::string_view>> SplitPath(std::string_view path) {
  // The parts are views into the path, which must stay alive while they are used.
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  while (true) {
    const std::size_t dot = path.find('.', start);
    const std::string_view part = path.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
    // "a." leaves start at the end of the path, so the last part is empty and the path is refused;
    // "a..b" fails likewise.
    if (part.empty()) return std::nullopt;
    parts.push_back(part);
    if (dot == std::string_view::npos) return parts;
    start = dot + 1;
  }
}

}  // namespace

bool DataNodeTree::HasValue(std::string_view path) const {
  const DataNode* node = GetNode(path);
  return node && node->HasValue();
}

bool DataNodeTree::Remove(std::string_view path) {
  const DataNode* node = GetNode(path);
  // Parent() is not null here, since GetNode returns only nodes below the root.
  return node && node->Parent()->RemoveChild(node->Name());
}

const DataNode* DataNodeTree::GetNode(std::string_view path) const {
  const auto parts = SplitPath(path);
  // A malformed path and a missing node both give null, with nothing logged.
  if (!parts) return nullptr;
  const DataNode* node = &m_Root;
  for (std::string_view part : *parts) {
    node = node->FindChild(part);
    if (!node) return nullptr;
  }
  return node;
}

DataNode* DataNodeTree::GetOrAddNode(std::string_view path) {
  const auto parts = SplitPath(path);
  // The whole path is checked before the walk, so a malformed one adds no nodes.
  if (!parts) {
    Log::Error("DataNodeTree: malformed path '" + std::string(path) + "'");
    return nullptr;
  }
  DataNode* node = &m_Root;
  for (std::string_view part : *parts) node = &node->GetOrAddChild(part);
  return node;
}

void DataNodeTree::WarnTypeMismatch(const DataNode& node, const char* wanted) {
  Log::Warning("DataNodeTree: '" + node.FullName() + "' holds a " + DataNodeValueTypeName(node.Value()) +
               " value, read as " + wanted + "; using the fallback");
}

}  // namespace crash
