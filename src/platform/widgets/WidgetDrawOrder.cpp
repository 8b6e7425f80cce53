#include "platform/widgets/WidgetDrawOrder.h"

#include <algorithm>
#include <unordered_set>

#include "platform/engine/World.h"
#include "platform/widgets/WidgetCanvas.h"
#include "platform/widgets/WidgetGraphic.h"
#include "platform/widgets/WidgetGroup.h"
#include "platform/widgets/WidgetHitTester.h"
#include "platform/widgets/WidgetRect.h"
#include "platform/widgets/WidgetRectIndex.h"

namespace crash {
namespace {

struct Layer {
  int SortOrder;
  std::vector<WidgetDrawOrder::Entry> Entries;
};

struct Context {
  int Layer = -1;  // index into the layers; -1 outside any canvas
  WidgetCanvas* Canvas = nullptr;
  bool CanvasHitTests = false;
  float Alpha = 1;
  bool BlocksRaycasts = true;
};

template <class T> T* FirstEnabled(const SceneObject& o) {
  for (T* t : o.GetComponents<T>())
    if (t->Enabled()) return t;
  return nullptr;
}

/// The active widgets and every object above them: the only objects a draw can come from (a
/// graphic draws only with a rectangle), so the walk leaves out the level's objects.
std::unordered_set<const SceneObject*> WidgetsAndTheirParents(World& world) {
  std::unordered_set<const SceneObject*> out;
  for (const WidgetRect* rect : WidgetRectIndex::Of(world).Rects()) {
    if (!rect->Object().ActiveInHierarchy()) continue;
    // Stops at the first object already in: everything above it is in too.
    const SceneObject* o = &rect->Object();
    while (o && out.insert(o).second) o = o->Parent();
  }
  return out;
}

class Collector {
 public:
  explicit Collector(std::unordered_set<const SceneObject*> wanted) : m_Wanted(std::move(wanted)) {}

  void Visit(const SceneObject& object, Context ctx) {
    if (!object.ActiveInHierarchy()) return;
    if (!m_Wanted.contains(&object)) {
      // No widget here or below; a graphic on it inside a canvas still reports its missing rectangle.
      if (ctx.Layer >= 0) AddGraphics(object, ctx);
      return;
    }
    if (!EnterCanvas(object, ctx)) return;
    ApplyGroups(object, ctx);
    if (ctx.Layer >= 0) AddGraphics(object, ctx);
    for (const SceneObject* child : object.Children()) Visit(*child, ctx);
  }

  std::vector<WidgetDrawOrder::Entry> Flatten() {
    std::stable_sort(m_Layers.begin(), m_Layers.end(), [](const Layer& a, const Layer& b) { return a.SortOrder < b.SortOrder; });
    std::vector<WidgetDrawOrder::Entry> out;
    for (Layer& l : m_Layers) out.insert(out.end(), l.Entries.begin(), l.Entries.end());
    return out;
  }

 private:
  // False when a disabled canvas hides the subtree.
  bool EnterCanvas(const SceneObject& object, Context& ctx) {
    const auto canvases = object.GetComponents<WidgetCanvas>();
    if (canvases.empty()) return true;
    WidgetCanvas* canvas = FirstEnabled<WidgetCanvas>(object);
    if (!canvas) return false;
    if (ctx.Layer < 0 || canvas->OverrideSorting) {
      ctx.Layer = static_cast<int>(m_Layers.size());
      m_Layers.push_back({canvas->SortOrder, {}});
    }
    ctx.Canvas = canvas;
    ctx.CanvasHitTests = FirstEnabled<WidgetHitTester>(object) != nullptr;
    return true;
  }

  static void ApplyGroups(const SceneObject& object, Context& ctx) {
    for (WidgetGroup* g : object.GetComponents<WidgetGroup>()) {
      if (!g->Enabled()) continue;
      ctx.Alpha = g->IgnoreParentGroups ? g->Alpha : ctx.Alpha * g->Alpha;
      ctx.BlocksRaycasts = g->IgnoreParentGroups ? g->BlocksRaycasts : ctx.BlocksRaycasts && g->BlocksRaycasts;
    }
  }

  void AddGraphics(const SceneObject& object, const Context& ctx) {
    for (WidgetGraphic* g : object.GetComponents<WidgetGraphic>()) {
      if (!g->Enabled()) continue;
      if (!g->RectOrReport()) continue;
      m_Layers[ctx.Layer].Entries.push_back(
          {g, ctx.Canvas, m_Layers[ctx.Layer].SortOrder, ctx.Alpha, ctx.CanvasHitTests && ctx.BlocksRaycasts});
    }
  }

  std::unordered_set<const SceneObject*> m_Wanted;
  std::vector<Layer> m_Layers;
};

}  // namespace

std::vector<WidgetDrawOrder::Entry> WidgetDrawOrder::Collect(World& world) {
  Collector collector(WidgetsAndTheirParents(world));
  for (const Scene* scene : world.Scenes())
    for (const SceneObject* root : scene->Roots()) collector.Visit(*root, Context{});
  return collector.Flatten();
}

}  // namespace crash
