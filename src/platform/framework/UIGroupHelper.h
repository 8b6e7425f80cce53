#pragma once
// The component on each UI group's object that turns the group's depth into drawing order. The
// form service calls SetDepth when the group is added and whenever its depth changes; the game
// supplies its own helper through UIFormService::SetGroupHelperFactory.

#include "platform/engine/Component.h"

namespace crash {

class UIGroupHelper : public Component {
 public:
  /// The group's depth: groups of greater depth draw above those of lesser.
  virtual void SetDepth(int depth) { m_Depth = depth; }
  int Depth() const { return m_Depth; }

 private:
  int m_Depth = 0;
};

}  // namespace crash
