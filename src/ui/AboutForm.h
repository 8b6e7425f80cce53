#pragma once
// The credits: a column of text that rises from below the screen at m_ScrollSpeed reference
// pixels a second and starts again from below once it has left at the top. The about music plays
// while it is open and again when it closes. Esc or its close button closes it. Opened by the
// menu's about button; closing it plays the menu's music again.

#include "ui/UGuiForm.h"

namespace crash {

class WidgetRect;

class AboutForm : public UGuiForm {
 public:
  /// The scrolling content (layout), pivot at its top.
  WidgetRect* content = nullptr;
  float m_ScrollSpeed = 1;
  /// The music row played while it is open ("Music" table).
  static constexpr int kAboutMusicId = 1;

  static void Register();

  float InitPosition() const { return m_InitPosition; }
  void OnCloseButtonClick();

 protected:
  void OnInit(const FormContext& context) override;
  void OnOpen(const FormContext& context) override;
  void OnClose(bool isShutdown, const void* userData) override;
  void OnUpdate(float elapseSeconds, float realElapseSeconds) override;

 private:
  /// The content's start height: half the reference screen's height below the middle.
  float m_InitPosition = 0;
};

}  // namespace crash
