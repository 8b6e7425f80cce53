#pragma once
// Opens a form by its id in the "UIForm" table: the row gives the layout asset, the UI group
// and whether the form pauses the forms it covers. A form that allows one instance is not
// opened again while it is open or loading. The context goes to the form, which checks its type.

#include "platform/framework/FormContext.h"

namespace crash {

class FormOpener {
 public:
  /// The serial id of the open request; 0 when nothing was asked (no row, one instance already
  /// open or loading, or the form service refused).
  static int OpenUIForm(int uiFormId, FormContext context);
};

}  // namespace crash
