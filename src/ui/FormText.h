#pragma once
// Values written into the forms' log lines the way the game has always written them: numbers in
// their shortest exact decimal form ("42.7", "0", "12.345678"), flags as "True" and "False".

#include <string>

namespace crash {

class FormText {
 public:
  static std::string Number(float value);
  static std::string Bool(bool value) { return value ? "True" : "False"; }
};

}  // namespace crash
