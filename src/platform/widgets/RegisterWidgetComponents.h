#pragma once
// Registers every widget component and its fields with the ComponentRegistry, so layout files
// can declare them. Names in files are the type names (WidgetRect, WidgetImage, ...); fields are
// the members in lower camel case. Layout calls of buttons, toggles and sliders are two lists
// side by side: "onClickTargets" (object paths) and "onClickMessages" (message names), or
// "onValueChangedTargets" and "onValueChangedMessages". Sprites and fonts named in files are
// loaded through WidgetAssets, so set its root first.

namespace crash {

void RegisterWidgetComponents();

}  // namespace crash
