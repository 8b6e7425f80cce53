/*
 * Turns the type recorded by a form context into readable text.
 */
#include "platform/framework/FormContext.h"

#include "platform/framework/ClassName.h"

namespace crash {

std::string FormContext::TypeName() const { return m_Type ? ReadableClassName(*m_Type) : "nothing"; }

}  // namespace crash
