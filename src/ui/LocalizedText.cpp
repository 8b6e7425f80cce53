/*
 * Writes a localized string into the text widget on the same object, at Start and again at each
 * enable, so re-enabling it picks up changed control keys.
 */
#include "ui/LocalizedText.h"

#include "flow/GameEntry.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/framework/LocalizationService.h"
#include "platform/widgets/WidgetText.h"
#include "ui/ControlKeyNames.h"

namespace crash {

void LocalizedText::Register() {
  ComponentRegistry::Instance().Register<LocalizedText>("LocalizedText").Field("key", &LocalizedText::Key);
}

void LocalizedText::OnEnable() { Show(); }

void LocalizedText::Start() { Show(); }

void LocalizedText::Show() {
  // Returning early leaves the widget's present text alone.
  if (Key.empty() || !GameEntry::IsReady()) return;
  if (WidgetText* text = Object().GetComponent<WidgetText>())
    text->SetText(ControlKeyNames::Fill(GameEntry::Localization().GetString(Key), GetWorld().GetInput()));
}

}  // namespace crash
