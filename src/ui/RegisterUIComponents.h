#pragma once
// Registers the component types of the game's form layouts with the ComponentRegistry: the
// button element CommonButton and every form class with its binding table. Start-up calls it
// once (again is harmless) after the widget toolkit's RegisterWidgetComponents.

namespace crash {

void RegisterUIComponents();

}  // namespace crash
