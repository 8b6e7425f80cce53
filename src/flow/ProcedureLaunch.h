#pragma once
// The first procedure: applies the built-in data and the stored language, resource variant and
// sound settings, then moves on to the splash at its first update.

#include <string>

#include "flow/ProcedureBase.h"
#include "platform/framework/Language.h"

namespace crash {

class ProcedureLaunch final : public ProcedureBase {
 public:
  /// The resource variant of a language: "zh-cn", "zh-tw", "en-us", "ko-kr"; "zh-cn" for others.
  static std::string VariantOf(Language language);

 protected:
  void OnEnter(ProcedureMachine& machine) override;
  void OnUpdate(ProcedureMachine& machine, float elapseSeconds, float realElapseSeconds) override;

 private:
  static void InitLanguageSettings();
  static void InitCurrentVariant();
  /// The stored quality level (default Fantastic) for the renderer from the next frame on.
  static void InitQualitySettings();
  static void InitSoundSettings();
};

}  // namespace crash
