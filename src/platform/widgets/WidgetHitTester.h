#pragma once
// Marks a canvas whose widgets the pointer can hit. Each canvas needs its own: the widgets of a
// nested canvas belong to that canvas, not to the one above it, so a form with a canvas of its
// own adds a hit tester to receive pointer input. Put it on the canvas's object.

#include "platform/engine/Component.h"

namespace crash {

class WidgetHitTester : public Component {};

}  // namespace crash
