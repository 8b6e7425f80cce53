#pragma once
// What a form's layout may name on its form class: handlers, which the layout's buttons call by
// message name (a button with "onClickTargets": ["."] and "onClickMessages": ["Pause"] calls the
// form's Pause()), and fields, which the layout sets on the form's component (widgets by object
// path inside the layout, plain values). One table per form class, declared where the class is
// registered:
//
//   FormBinding::Register<LoadForm>("LoadForm")
//       .Widget("progress", &LoadForm::progress)     // layout: "progress": "Panel/Percent"
//       .Value("delay", &LoadForm::delay)            // layout: "delay": 1.5
//       .Handler("OnBackButtonClick", &LoadForm::OnBackButtonClick);
//
// Registering also makes the class a component type that layouts name ({"type": "LoadForm"}).
// Every table starts with the handlers every form answers: "PlayUISound" (argument: the UI sound
// id). A handler whose argument does not parse (a slider's "0.5" sent to an int handler) is
// reported as a warning and not called. A widget field naming an object without that widget is
// reported as an error naming the form class, the field and the object; the field stays empty.
//
// Input scripts find a form's widgets through these tables (FindOpenForm, WidgetBoundTo), so a
// script presses exactly the button a player would. Main thread only.

#include <charconv>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"

namespace crash {

class UGuiForm;
class UIFormService;
template <class F> class FormBindingBuilder;

class FormBinding {
 public:
  /// Runs a handler on `form`; `argument` is the widget event's value as text ("" for clicks,
  /// "True"/"False" for toggles, a decimal for sliders).
  using Call = std::function<void(UGuiForm& form, const std::string& argument)>;
  struct Handler {
    std::string Name;
    Call Invoke;
  };

  explicit FormBinding(std::string formName);
  // Handlers refer back to their table.
  FormBinding(const FormBinding&) = delete;
  FormBinding& operator=(const FormBinding&) = delete;

  /// The class name layouts and scripts use ("LoadForm").
  const std::string& FormName() const { return m_FormName; }
  const std::vector<Handler>& Handlers() const { return m_Handlers; }
  const Handler* FindHandler(std::string_view name) const;
  /// The names of the fields a layout may set.
  const std::vector<std::string>& FieldNames() const { return m_FieldNames; }

  /// Starts the table of form class F and registers F as a component type called `formName`.
  template <class F> static FormBindingBuilder<F> Register(std::string formName);
  /// The table of the form's class; for a class never registered, one with the common handlers
  /// under the class's own name.
  static const FormBinding& Of(const UGuiForm& form);

  /// The open form of that class (or layout asset name) drawn on top, or null.
  static UGuiForm* FindOpenForm(const UIFormService& ui, std::string_view formName);
  /// The pressable widget (button, common button, toggle or slider) in the form's layout that calls the
  /// handler on the form: the first shown one in scene order, else the first hidden one, or null.
  static SceneObject* WidgetBoundTo(const UGuiForm& form, std::string_view handlerName);

 private:
  template <class F> friend class FormBindingBuilder;

  static FormBinding& Add(const std::type_info& formClass, std::string formName);
  void AddCommonHandlers();
  /// Reports a handler argument that does not parse.
  void ReportBadArgument(std::string_view handler, const std::string& argument, const char* expected) const;

  std::string m_FormName;
  std::vector<Handler> m_Handlers;
  std::vector<std::string> m_FieldNames;
};

namespace detail {
/// The argument of a handler taking T, parsed from the widget event's text; false when it does not parse.
inline bool ParseHandlerArgument(const std::string& text, bool& value) {
  if (text != "True" && text != "False") return false;
  value = text == "True";
  return true;
}
template <class T> bool ParseHandlerArgument(const std::string& text, T& value) {
  const char* end = text.data() + text.size();
  const auto result = std::from_chars(text.data(), end, value);
  return result.ec == std::errc() && result.ptr == end;
}
template <class T> constexpr const char* HandlerArgumentName() {
  if constexpr (std::is_same_v<T, bool>) return "True or False";
  else if constexpr (std::is_same_v<T, int>) return "a whole number";
  else return "a number";
}
/// Reports a widget field whose object lacks the widget.
void ReportMissingWidget(const std::string& formName, const std::string& field, const SceneObject& object,
                         const std::type_info& widget);
/// The widget W on a layout field's object (the object itself for SceneObject), or null; a
/// missing widget is reported, naming `owner` (the form or element class) and the field.
template <class W> W* ResolveLayoutWidget(SceneObject* object, const std::string& owner, const std::string& field) {
  if (!object) return nullptr;
  if constexpr (std::is_same_v<W, SceneObject>) {
    return object;
  } else {
    W* widget = object->GetComponent<W>();
    if (!widget) ReportMissingWidget(owner, field, *object, typeid(W));
    return widget;
  }
}
}  // namespace detail

template <class F> class FormBindingBuilder {
 public:
  FormBindingBuilder(FormBinding& binding, ComponentTypeBuilder<F> type) : m_Binding(binding), m_Type(type) {}

  /// A button handler without argument.
  FormBindingBuilder& Handler(std::string name, void (F::*method)()) {
    m_Binding.m_Handlers.push_back({std::move(name), [method](UGuiForm& form, const std::string&) {
                                      (static_cast<F&>(form).*method)();
                                    }});
    return *this;
  }
  /// A handler taking the event's value: bool (toggles), int or float (sliders, sound ids).
  template <class A> FormBindingBuilder& Handler(std::string name, void (F::*method)(A)) {
    static_assert(std::is_same_v<A, bool> || std::is_same_v<A, int> || std::is_same_v<A, float>);
    const FormBinding* binding = &m_Binding;
    std::string handler = name;
    m_Binding.m_Handlers.push_back(
        {std::move(name), [binding, handler, method](UGuiForm& form, const std::string& argument) {
           A value{};
           if (!detail::ParseHandlerArgument(argument, value))
             return binding->ReportBadArgument(handler, argument, detail::HandlerArgumentName<A>());
           (static_cast<F&>(form).*method)(value);
         }});
    return *this;
  }
  /// A widget of the layout, named by its object path; W is the widget's component type, or
  /// SceneObject for the object itself.
  template <class W> FormBindingBuilder& Widget(std::string name, W* F::*member) {
    m_Binding.m_FieldNames.push_back(name);
    m_Type.template Property<SceneObject*>(name, [member, name, form = m_Binding.FormName()](F& f, SceneObject* const& o) {
      f.*member = detail::ResolveLayoutWidget<W>(o, form, name);
    });
    return *this;
  }
  /// Several widgets of the layout, by their object paths.
  template <class W> FormBindingBuilder& Widgets(std::string name, std::vector<W*> F::*member) {
    m_Binding.m_FieldNames.push_back(name);
    m_Type.template Property<std::vector<SceneObject*>>(
        name, [member, name, form = m_Binding.FormName()](F& f, const std::vector<SceneObject*>& objects) {
          (f.*member).clear();
          for (SceneObject* o : objects) (f.*member).push_back(detail::ResolveLayoutWidget<W>(o, form, name));
        });
    return *this;
  }
  /// A plain value (number, flag, text, colour ...).
  template <class M> FormBindingBuilder& Value(std::string name, M F::*member) {
    m_Binding.m_FieldNames.push_back(name);
    m_Type.Field(std::move(name), member);
    return *this;
  }

 private:
  FormBinding& m_Binding;
  ComponentTypeBuilder<F> m_Type;
};

template <class F> FormBindingBuilder<F> FormBinding::Register(std::string formName) {
  FormBinding& binding = Add(typeid(F), formName);
  return FormBindingBuilder<F>(binding, ComponentRegistry::Instance().Register<F>(std::move(formName)));
}

}  // namespace crash
