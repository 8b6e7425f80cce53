#pragma once
// Layout fields of the forms' element components (list entries): a widget named by its object
// path inside the element's template, resolved to the widget component W (or the object itself
// for SceneObject). An object without that widget is reported as an error naming the element,
// the field and the object, and the field stays empty, as form fields do (FormBinding).

#include <string>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/SceneObject.h"
#include "ui/FormBinding.h"

namespace crash {

class ElementFields {
 public:
  template <class C, class W>
  static void Widget(ComponentTypeBuilder<C>& type, const std::string& element, const std::string& name, W* C::*member) {
    type.template Property<SceneObject*>(name, [member, element, name](C& c, SceneObject* const& object) {
      c.*member = detail::ResolveLayoutWidget<W>(object, element, name);
    });
  }
};

}  // namespace crash
