/*
 * Keeps one table of handlers and field names per form class, keyed by the class's runtime type,
 * and searches open forms and their widgets for scripts. Register fills a table through Add and
 * the builder. Of finds it again from a form instance, and makes a basic one when the class has
 * none. The search for a widget does not read the tables: it looks at the calls the layout put on
 * each widget.
 */
#include "ui/FormBinding.h"

#include <filesystem>
#include <unordered_map>

#include "platform/framework/ClassName.h"
#include "platform/framework/UIFormService.h"
#include "platform/widgets/WidgetButton.h"
#include "platform/widgets/WidgetSlider.h"
#include "platform/widgets/WidgetToggle.h"
#include "ui/CommonButton.h"
#include "ui/UGuiForm.h"

namespace crash {
namespace {

// A table stays at one heap address until its class is registered again. Handlers that keep a
// pointer to their table rely on this.
std::unordered_map<std::type_index, std::unique_ptr<FormBinding>>& Tables() {
  static std::unordered_map<std::type_index, std::unique_ptr<FormBinding>> tables;
  return tables;
}

template <class... A> bool Calls(const WidgetEvent<A...>& event, const SceneObject& owner, const SceneObject& target,
                                 std::string_view message) {
  for (const LayoutCall& call : event.LayoutCalls(owner))
    if (call.Target == &target && call.Message == message) return true;
  return false;
}

bool CallsHandler(const SceneObject& widget, const SceneObject& form, std::string_view handler) {
  for (const auto& component : widget.Components()) {
    // A destroyed component can still be in the list, and must not make its object count as
    // pressable.
    if (component->IsDestroyed()) continue;
    if (const auto* button = dynamic_cast<const WidgetButton*>(component.get()); button && Calls(button->OnClick, widget, form, handler))
      return true;
    if (const auto* common = dynamic_cast<const CommonButton*>(component.get()); common && Calls(common->OnClick, widget, form, handler))
      return true;
    if (const auto* toggle = dynamic_cast<const WidgetToggle*>(component.get());
        toggle && Calls(toggle->OnValueChanged, widget, form, handler))
      return true;
    if (const auto* slider = dynamic_cast<const WidgetSlider*>(component.get());
        slider && Calls(slider->OnValueChanged, widget, form, handler))
      return true;
  }
  return false;
}

// Searches depth first, an object before its children, which gives scene order. With `shownOnly`,
// a hidden match is passed over and the search goes on below it and among its siblings.
SceneObject* FindCaller(SceneObject& object, const SceneObject& form, std::string_view handler, bool shownOnly) {
  if (CallsHandler(object, form, handler) && (!shownOnly || object.ActiveInHierarchy())) return &object;
  for (SceneObject* child : object.Children())
    if (SceneObject* found = FindCaller(*child, form, handler, shownOnly)) return found;
  return nullptr;
}

/// "Assets/GameMain/UI/UIForms/MenuForm.tmpl" -> "MenuForm".
std::string AssetStem(const std::string& assetName) { return std::filesystem::path(assetName).stem().string(); }

}  // namespace

namespace detail {
void ReportMissingWidget(const std::string& formName, const std::string& field, const SceneObject& object,
                         const std::type_info& widget) {
  Log::Error(formName + ": field \"" + field + "\": " + object.Path() + " has no " + ReadableClassName(widget));
}
}  // namespace detail

FormBinding::FormBinding(std::string formName) : m_FormName(std::move(formName)) { AddCommonHandlers(); }

void FormBinding::AddCommonHandlers() {
  // The handler keeps this pointer for the error report, which is why a table cannot be copied.
  const FormBinding* self = this;
  m_Handlers.push_back({"PlayUISound", [self](UGuiForm& form, const std::string& argument) {
                          int soundId = 0;
                          // The whole text has to be a number: "7" plays sound 7, while "0.5"
                          // stops at the point after reading 0 and is refused.
                          if (!detail::ParseHandlerArgument(argument, soundId))
                            return self->ReportBadArgument("PlayUISound", argument, "a UI sound id");
                          form.PlayUISound(soundId);
                        }});
}

// The first match wins, and the common handlers are added first. A form that registers its own
// "PlayUISound" is therefore not reached through this lookup.
const FormBinding::Handler* FormBinding::FindHandler(std::string_view name) const {
  for (const Handler& handler : m_Handlers)
    if (handler.Name == name) return &handler;
  return nullptr;
}

void FormBinding::ReportBadArgument(std::string_view handler, const std::string& argument, const char* expected) const {
  Log::Warning(m_FormName + "." + std::string(handler) + ": the argument \"" + argument + "\" is not " + expected +
               "; the handler is not called");
}

FormBinding& FormBinding::Add(const std::type_info& formClass, std::string formName) {
  // Registering again (a second start-up in one process, as tests do) starts the table afresh.
  auto& slot = Tables()[std::type_index(formClass)];
  // Destroys the earlier table, so references to it and to its handlers must not be kept across a
  // new registration.
  slot = std::make_unique<FormBinding>(std::move(formName));
  return *slot;
}

const FormBinding& FormBinding::Of(const UGuiForm& form) {
  // typeid on the reference gives the object's actual class, so a class derived from a registered
  // form has a table of its own and does not share its base's handlers.
  auto& slot = Tables()[std::type_index(typeid(form))];
  if (!slot) slot = std::make_unique<FormBinding>(ReadableClassName(typeid(form)));
  return *slot;
}

UGuiForm* FormBinding::FindOpenForm(const UIFormService& ui, std::string_view formName) {
  UGuiForm* top = nullptr;
  for (UIFormLogic* logic : ui.GetAllLoadedUIForms()) {
    auto* form = dynamic_cast<UGuiForm*>(logic);
    // Either name will do: the registered class name, or the asset's file name without folder and
    // extension. One class used by two layouts can thus be told apart by asset.
    if (!form || (Of(*form).FormName() != formName && AssetStem(form->UIFormAssetName()) != formName)) continue;
    // The greater depth wins, and on a tie the form met first stays: of depths 100, 300 and 300
    // the second form is returned.
    if (!top || form->Depth() > top->Depth()) top = form;
  }
  return top;
}

SceneObject* FormBinding::WidgetBoundTo(const UGuiForm& form, std::string_view handlerName) {
  // A dialog has the same button in each of its rows, one row shown.
  if (SceneObject* shown = FindCaller(form.Object(), form.Object(), handlerName, true)) return shown;
  // Reached when no shown widget calls the handler, so whatever this finds is hidden.
  return FindCaller(form.Object(), form.Object(), handlerName, false);
}

}  // namespace crash
