/*
 * Collects the nodes of the objects that the world's name-prefix search returns, keeping its
 * order.
 */
#include "data/Tool.h"

#include "platform/engine/World.h"

namespace crash {

std::vector<Node*> Tool::FindAllChild(Node& parent, std::string_view name) {
  std::vector<Node*> nodes;
  for (SceneObject* object : World::FindAllWithNamePrefix(parent.Owner(), name)) nodes.push_back(&object->GetNode());
  return nodes;
}

}  // namespace crash
