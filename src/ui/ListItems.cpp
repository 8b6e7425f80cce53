/*
 * Builds list entries from layout templates and lays them out in a centred grid. Instantiate
 * creates the object below its container; Place then works out its cell from the index and the
 * total count, so a changed count means placing the entries again.
 */
#include "ui/ListItems.h"

#include <algorithm>

#include "data/AssetUtility.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/framework/FrameworkRoot.h"
#include "platform/framework/SceneFileLoader.h"
#include "platform/widgets/WidgetRect.h"

namespace crash {

SceneObject* ListItems::Instantiate(const std::string& templateName, SceneObject& container) {
  FrameworkRoot* framework = FrameworkRoot::Current();
  if (!framework) return nullptr;
  const std::string asset = AssetUtility::GetUIFormAsset(templateName);
  SceneFileResult built = framework->Loader().InstantiateTemplate(asset, container.GetWorld(), &container);
  if (!built.Ok() || built.Roots.empty()) {
    std::string problem = built.Errors.empty() ? "it built nothing" : built.Errors.front();
    Log::Error("List entry template \"" + asset + "\" cannot be built: " + problem);
    return nullptr;
  }
  return built.Roots.front();
}

void ListItems::Place(SceneObject& item, int index, int count, const ItemGrid& grid) {
  // Keeps the divisions below valid when a grid gives 0 or fewer columns.
  const int columns = std::max(1, grid.Columns);
  const int rows = (count + columns - 1) / columns;
  const int row = index / columns;
  const int column = index % columns;
  const int inRow = std::min(columns, count - row * columns);
  const Vec2 step = grid.CellSize + grid.Spacing;
  WidgetRect& rect = WidgetRect::Ensure(item);
  rect.SetAnchorMin({0.5f, 0.5f});
  rect.SetAnchorMax({0.5f, 0.5f});
  rect.SetPivot({0.5f, 0.5f});
  rect.SetSizeDelta(grid.CellSize);
  // Offsets count from the container's centre. With 5 entries in 3 columns, entry 4 is column 1 in
  // row 1, a row of 2: x is +0.5 step and y is -0.5 step.
  rect.SetAnchoredPosition({(column - (inRow - 1) * 0.5f) * step.x, ((rows - 1) * 0.5f - row) * step.y});
}

}  // namespace crash
