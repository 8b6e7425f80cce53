#include "ui/LocalizedText.h"

#include "flow/GameEntry.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/SceneObject.h"
#include "platform/framework/LocalizationService.h"
#include "platform/widgets/WidgetText.h"

namespace crash {

void LocalizedText::Register() {
  ComponentRegistry::Instance().Register<LocalizedText>("LocalizedText").Field("key", &LocalizedText::Key);
}

void LocalizedText::Start() {
  if (Key.empty() || !GameEntry::IsReady()) return;
  if (WidgetText* text = Object().GetComponent<WidgetText>()) text->SetText(GameEntry::Localization().GetString(Key));
}

}  // namespace crash
