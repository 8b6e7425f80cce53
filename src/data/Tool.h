#pragma once
// Scene searches that levels and hazards use to find their parts.

#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Node.h"
#include "platform/engine/SceneObject.h"

namespace crash {

class Tool {
 public:
  /// Every node below `parent`, `parent` included, whose name starts with `name`, breadth first
  /// in visiting order, active or not ("dilei" finds "dilei", "dilei (3)" and "dileiA", never
  /// "Dilei" or "mine_dilei").
  static std::vector<Node*> FindAllChild(Node& parent, std::string_view name);

  /// The first T on `node`'s object or, failing that, on its nearest ancestor that has one;
  /// null when none has.
  template <class T>
  static T* FindComponentFromParent(const Node& node) {
    return node.Owner().GetComponentInParent<T>();
  }
};

}  // namespace crash
