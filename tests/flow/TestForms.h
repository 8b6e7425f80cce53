#pragma once
// A form class for layouts the tests write, so forms really open and close. It takes the context
// the form it stands in for takes (the game form: the main procedure; void: none).

#include <type_traits>
#include <typeinfo>

#include "platform/engine/ComponentRegistry.h"
#include "platform/framework/UIFormLogic.h"

namespace crash {

template <class Context = void> class TestForm final : public UIFormLogic {
 protected:
  const std::type_info* ContextType() const override {
    if constexpr (std::is_void_v<Context>) return nullptr;
    else return &typeid(Context);
  }
};

/// Registers TestForm<Context> and writes the layout of `formName` naming it into `assets`.
template <class Context = void, class Assets>
void WriteTestFormLayout(const Assets& assets, const char* formName) {
  ComponentRegistry::Instance().Register<TestForm<Context>>("TestForm");
  assets.Write(std::string("UI/UIForms/") + formName + ".tmpl",
               std::string(R"({"name": ")") + formName + R"(", "components": [{"type": "TestForm"}]})");
}

}  // namespace crash
