#pragma once
// A form class for layouts the tests write, so forms really open and close.

#include "platform/engine/ComponentRegistry.h"
#include "platform/framework/UIFormLogic.h"

namespace crash {

class TestForm final : public UIFormLogic {};

/// Registers TestForm and writes the layout of `formName` naming it into `assets`.
template <class Assets>
void WriteTestFormLayout(const Assets& assets, const char* formName) {
  ComponentRegistry::Instance().Register<TestForm>("TestForm");
  assets.Write(std::string("UI/UIForms/") + formName + ".tmpl",
               std::string(R"({"name": ")") + formName + R"(", "components": [{"type": "TestForm"}]})");
}

}  // namespace crash
