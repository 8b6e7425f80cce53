#pragma once
// The entries of the selection forms' lists: built from an entry template below the list's
// container and placed in a grid, row by row from the top left, centred in the container.
// Main thread only.

#include <string>

#include "platform/engine/Math.h"

namespace crash {

class SceneObject;

struct ItemGrid {
  /// Entries in a row.
  int Columns = 1;
  /// An entry's rectangle, and the gaps between entries, in reference pixels.
  Vec2 CellSize{100, 100};
  Vec2 Spacing{0, 0};
};

class ListItems {
 public:
  /// A new entry from the layout asset `templateName` (a name under UI/UIForms/, as the UIForm
  /// table names layouts) below `container`; null, with an error naming the template and the
  /// problem, when it cannot be built.
  static SceneObject* Instantiate(const std::string& templateName, SceneObject& container);
  /// Sizes entry `index` of `count` and puts it in its grid cell.
  static void Place(SceneObject& item, int index, int count, const ItemGrid& grid);
};

}  // namespace crash
