/*
 * Parses XML text in one forward pass and reports elements to a visitor as their tags are met,
 * without building a tree. ReadDocument finds each '<' and picks the handler by what follows;
 * ReadStartTag and ReadEndTag call the visitor and keep the stack of open names that end tags must
 * match. Any failure stores a message in m_Error and returns false up to Read, which adds the
 * line. The visitor may therefore have received elements before a later error is found.
 */
#include "platform/framework/XmlReader.h"

#include <algorithm>
#include <charconv>
#include <cstdint>

namespace crash {
namespace {

// Bytes from 0x80 up are accepted undecoded, so names may hold multi-byte UTF-8 characters, but
// their encoding is not checked here.
bool IsNameStart(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == ':' ||
         static_cast<unsigned char>(c) >= 0x80;
}
bool IsNameChar(char c) { return IsNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.'; }
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Splits the code into six-bit groups behind a lead byte that tells the length: 0xE9 becomes C3
// A9. The caller rules out surrogates and codes above 0x10FFFF.
void AppendUtf8(std::string& out, std::uint32_t code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

/// Decodes one reference (the text between "&" and ";") onto `out`; false when it is unknown.
bool DecodeReference(std::string_view reference, std::string& out) {
  static constexpr std::pair<std::string_view, char> kNamed[] = {
      {"lt", '<'}, {"gt", '>'}, {"amp", '&'}, {"quot", '"'}, {"apos", '\''}};
  for (const auto& [name, c] : kNamed) {
    if (reference == name) {
      out += c;
      return true;
    }
  }
  if (reference.size() < 2 || reference[0] != '#') return false;
  // Only a lower-case x selects hexadecimal: "#x41" and "#65" both give 'A'.
  const bool hex = reference[1] == 'x';
  const std::string_view digits = reference.substr(hex ? 2 : 1);
  std::uint32_t code = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), code, hex ? 16 : 10);
  // The number must use up all the digits, so "#65a" fails, as does one too large for 32 bits.
  // Zero and surrogates are refused too, and nothing is appended on failure.
  const bool valid = error == std::errc() && end == digits.data() + digits.size() && !digits.empty() && code != 0 &&
                     code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF);
  if (valid) AppendUtf8(out, code);
  return valid;
}

// The cursor and state of a single pass. The text is only viewed, so it must outlive the reader;
// m_Line follows m_Pos, and m_Depth equals the size of m_Open between tags.
class Reader {
 public:
  Reader(std::string_view text, XmlVisitor& visitor) : m_Text(text), m_Visitor(visitor) {}

  bool Read(std::string& error) {
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (m_Text.substr(0, kByteOrderMark.size()) == kByteOrderMark) m_Pos = kByteOrderMark.size();
    bool ok = ReadDocument();
    // The line is where the cursor stopped, which for a tag spread over several lines may lie
    // after its first.
    if (!ok) error = "line " + std::to_string(m_Line) + ": " + m_Error;
    return ok;
  }

 private:
  bool Fail(std::string problem) {
    m_Error = std::move(problem);
    return false;
  }
  bool AtEnd() const { return m_Pos >= m_Text.size(); }
  bool LooksAt(std::string_view s) const { return m_Text.substr(m_Pos, s.size()) == s; }
  void Advance(std::size_t count) {
    const std::size_t end = std::min(m_Text.size(), m_Pos + count);
    // Counts the line breaks being passed, so moves that may cross one must go through here rather
    // than change m_Pos directly.
    m_Line += static_cast<int>(std::count(m_Text.begin() + m_Pos, m_Text.begin() + end, '\n'));
    m_Pos = end;
  }
  void SkipSpace() {
    while (!AtEnd() && IsSpace(m_Text[m_Pos])) Advance(1);
  }
  /// Moves past the next `terminator`; false when there is none.
  bool SkipPast(std::string_view terminator) {
    const std::size_t found = m_Text.find(terminator, m_Pos);
    if (found == std::string_view::npos) return false;
    Advance(found + terminator.size() - m_Pos);
    return true;
  }

  bool ReadDocument() {
    bool sawRoot = false;
    while (true) {
      const std::size_t open = m_Text.find('<', m_Pos);
      const std::size_t textEnd = open == std::string_view::npos ? m_Text.size() : open;
      const bool onlySpace = std::all_of(m_Text.begin() + m_Pos, m_Text.begin() + textEnd, IsSpace);
      // Text inside the root is dropped unread, but at depth 0 only white space may stand before,
      // between or after the markup.
      if (!onlySpace && m_Depth == 0) return Fail("text outside the root element");
      Advance(textEnd - m_Pos);
      if (AtEnd()) break;
      if (LooksAt("<?")) {
        if (!SkipPast("?>")) return Fail("unterminated declaration");
      } else if (LooksAt("<!--")) {
        if (!SkipPast("-->")) return Fail("unterminated comment");
      } else if (LooksAt("<![CDATA[")) {
        if (m_Depth == 0) return Fail("CDATA outside the root element");
        if (!SkipPast("]]>")) return Fail("unterminated CDATA section");
      } else if (LooksAt("<!")) {
        return Fail("document type declarations are not supported");
      } else if (LooksAt("</")) {
        if (!ReadEndTag()) return false;
      } else {
        if (m_Depth == 0 && sawRoot) return Fail("a second root element");
        sawRoot = true;
        if (!ReadStartTag()) return false;
      }
    }
    if (!m_Open.empty()) return Fail("<" + m_Open.back() + "> is not closed");
    if (!sawRoot) return Fail("no root element");
    return true;
  }

  bool ReadName(std::string& name) {
    if (AtEnd() || !IsNameStart(m_Text[m_Pos])) return Fail("expected a name");
    const std::size_t start = m_Pos;
    while (!AtEnd() && IsNameChar(m_Text[m_Pos])) ++m_Pos;
    // The name was scanned by moving m_Pos alone, which keeps the line count right because no name
    // character is a line break.
    name.assign(m_Text.substr(start, m_Pos - start));
    return true;
  }

  bool ReadAttributeValue(std::string& value) {
    if (AtEnd() || (m_Text[m_Pos] != '"' && m_Text[m_Pos] != '\'')) return Fail("expected a quoted attribute value");
    const char quote = m_Text[m_Pos];
    Advance(1);
    while (true) {
      if (AtEnd()) return Fail("unterminated attribute value");
      const char c = m_Text[m_Pos];
      if (c == quote) break;
      if (c == '<') return Fail("'<' inside an attribute value");
      if (c == '&') {
        const std::size_t semicolon = m_Text.find(';', m_Pos);
        if (semicolon == std::string_view::npos || !DecodeReference(m_Text.substr(m_Pos + 1, semicolon - m_Pos - 1), value)) {
          return Fail("unknown or malformed reference in an attribute value");
        }
        Advance(semicolon + 1 - m_Pos);
        // The decoded character is not scanned again, so "&amp;lt;" yields the text "&lt;", and a
        // decoded quote does not end the value.
        continue;
      }
      value += c;
      Advance(1);
    }
    Advance(1);
    return true;
  }

  bool ReadStartTag() {
    XmlElement element;
    element.Line = m_Line;
    Advance(1);
    if (!ReadName(element.Name)) return false;
    while (true) {
      const std::size_t before = m_Pos;
      SkipSpace();
      if (LooksAt("/>") || LooksAt(">")) break;
      // No progress over white space means two parts touch, as in a="1"b="2", which is refused.
      if (m_Pos == before) return Fail("expected white space, '>' or '/>' in <" + element.Name + ">");
      XmlAttribute attribute;
      if (!ReadName(attribute.Name)) return false;
      SkipSpace();
      if (!LooksAt("=")) return Fail("expected '=' after the attribute " + attribute.Name);
      Advance(1);
      SkipSpace();
      if (!ReadAttributeValue(attribute.Value)) return false;
      if (element.Attribute(attribute.Name)) return Fail("the attribute " + attribute.Name + " is given twice");
      element.Attributes.push_back(std::move(attribute));
    }
    const bool selfClosing = LooksAt("/>");
    Advance(selfClosing ? 2 : 1);
    // The root has depth 0, so the deepest element accepted has depth 63; a self-closing one
    // counts as well.
    if (m_Depth + 1 > kMaxXmlDepth) return Fail("elements nested deeper than " + std::to_string(kMaxXmlDepth));
    if (!m_Visitor.StartElement(element, m_Depth, m_Error)) return false;
    // A self-closing element gets both callbacks at the same depth and never enters m_Open.
    if (selfClosing) return m_Visitor.EndElement(element.Name, m_Depth, m_Error);
    m_Open.push_back(element.Name);
    ++m_Depth;
    return true;
  }

  bool ReadEndTag() {
    Advance(2);
    std::string name;
    if (!ReadName(name)) return false;
    SkipSpace();
    if (!LooksAt(">")) return Fail("expected '>' to end </" + name + ">");
    Advance(1);
    if (m_Open.empty() || m_Open.back() != name) {
      return Fail("</" + name + "> does not close " + (m_Open.empty() ? "any element" : "<" + m_Open.back() + ">"));
    }
    // Popped before the callback, so EndElement reports the depth StartElement had: the root's end
    // tag brings m_Depth from 1 back to 0.
    m_Open.pop_back();
    --m_Depth;
    return m_Visitor.EndElement(name, m_Depth, m_Error);
  }

  std::string_view m_Text;
  XmlVisitor& m_Visitor;
  std::size_t m_Pos = 0;
  int m_Line = 1;
  int m_Depth = 0;
  std::vector<std::string> m_Open;
  std::string m_Error;
};

}  // namespace

const std::string* XmlElement::Attribute(std::string_view name) const {
  // The pointer leads into Attributes and holds only while that vector is unchanged.
  const auto it = std::find_if(Attributes.begin(), Attributes.end(), [&](const XmlAttribute& a) { return a.Name == name; });
  return it == Attributes.end() ? nullptr : &it->Value;
}

bool ReadXml(std::string_view text, XmlVisitor& visitor, std::string& error) { return Reader(text, visitor).Read(error); }

}  // namespace crash
