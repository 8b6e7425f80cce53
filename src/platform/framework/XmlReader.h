#pragma once
// A small XML reader for the game's own XML texts (dictionaries): elements and attributes only.
// Declarations, comments and CDATA sections are skipped, text between elements is ignored, and
// document type declarations are refused (no entity definitions, so no entity expansion).

#include <string>
#include <string_view>
#include <vector>

namespace crash {

struct XmlAttribute {
  std::string Name;
  std::string Value;  // with the character and entity references decoded
};

struct XmlElement {
  std::string Name;
  std::vector<XmlAttribute> Attributes;
  int Line = 0;  // of the start tag, from 1

  /// The attribute's value, or none.
  const std::string* Attribute(std::string_view name) const;
};

/// Receives the elements in document order. A callback returns false, with `error` set, to stop.
class XmlVisitor {
 public:
  virtual ~XmlVisitor() = default;
  virtual bool StartElement(const XmlElement& element, int depth, std::string& error) = 0;
  virtual bool EndElement(std::string_view name, int depth, std::string& error) = 0;
};

/// Elements nested deeper than this are refused.
inline constexpr int kMaxXmlDepth = 64;

/// Reads the document. False, with `error` set to "line <n>: <problem>", when it is not
/// well-formed or a visitor callback refused it (its message then gets the line prefix too).
bool ReadXml(std::string_view text, XmlVisitor& visitor, std::string& error);

}  // namespace crash
