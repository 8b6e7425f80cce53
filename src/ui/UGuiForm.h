#pragma once
// The base of every form of the game: a form-logic component on the root of the form's layout
// (Assets/GameMain/UI/UIForms/<AssetName>.tmpl) that
//   - gives the form a drawing layer of its own (a WidgetCanvas that overrides sorting), a group
//     opacity (WidgetGroup) and a hit tester, stretches it over its UI group, and keeps it on the
//     layer "UI" while it is open;
//   - fades it in over FadeTime when it opens or resumes, and out before Close() closes it, on
//     scaled game time (a fade holds while the time scale is 0; forms shown in a pause set
//     IgnoreFade);
//   - orders it by depth: the form's own layer gets
//       group depth × UGuiGroupHelper::DepthFactor + depth in group × DepthFactor + OriginalDepth,
//     and every nested drawing layer keeps its offset from the form's layer;
//   - answers the handlers its class's FormBinding names, so the layout's buttons reach it.
// Fades are timed routines of the form's object: one step at the end of each frame, stopped by
// any new open, resume or close, and by the object going inactive. Main thread only.

#include <cstdint>
#include <vector>

#include "platform/engine/Routine.h"
#include "platform/framework/UIFormLogic.h"

namespace crash {

class WidgetCanvas;
class WidgetGroup;

class UGuiForm : public UIFormLogic {
 public:
  /// Sort-order steps between the forms of one group.
  static constexpr int DepthFactor = 100;
  /// Seconds of scaled game time a fade in or out takes.
  static constexpr float FadeTime = 0.3f;

  UGuiForm();

  /// Opening and resuming show the form at full opacity at once, without the fade.
  bool IgnoreFade = false;
  /// The sort order the form's own drawing layer had in the layout, read at initialisation.
  int OriginalDepth() const { return m_OriginalDepth; }
  /// The present sort order of the form's own drawing layer.
  int Depth() const;
  WidgetCanvas* CachedCanvas() const { return m_CachedCanvas; }
  WidgetGroup* CanvasGroup() const { return m_CanvasGroup; }
  /// The frame in which the form last opened or resumed (-1: never); a key pressed in that frame
  /// or earlier belongs to what was on screen before.
  std::int64_t ShownFrame() const { return m_ShownFrame; }

  /// Closes the form after the fade-out.
  void Close() { Close(false); }
  /// Closes the form at once with `ignoreFade`, else after the fade-out; a form whose object is
  /// not active in the scene stays open unless `ignoreFade`. Each call cancels a running fade,
  /// so a second Close() fades out from the present opacity.
  void Close(bool ignoreFade);
  /// Fades the form out over `duration` seconds of scaled time, then closes it.
  Routine CloseCo(float duration);
  /// Plays row `uiSoundId` of the "UISound" table.
  void PlayUISound(int uiSoundId);

 protected:
  void OnInit(const FormContext& context) override;
  void OnOpen(const FormContext& context) override;
  void OnResume() override;
  void OnDepthChanged(int uiGroupDepth, int depthInUIGroup) override;

 private:
  /// Cancels a running fade, then opacity 0 and the fade-in (while the object is active in the
  /// scene), or full opacity at once with IgnoreFade.
  void Show();
  void AnswerHandlers();
  /// Every drawing layer under `object`, inactive ones included, into the scratch list.
  void CollectCanvases(const SceneObject& object);

  WidgetCanvas* m_CachedCanvas = nullptr;
  WidgetGroup* m_CanvasGroup = nullptr;
  /// Scratch storage of OnDepthChanged, empty between calls, so a depth change allocates nothing.
  std::vector<WidgetCanvas*> m_CachedCanvasContainer;
  int m_OriginalDepth = 0;
  std::int64_t m_ShownFrame = -1;
};

}  // namespace crash
