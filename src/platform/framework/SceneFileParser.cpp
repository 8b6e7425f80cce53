/*
 * Turns the JSON text of a scene or template into a flat, depth-first list of objects, collecting
 * every problem it can find instead of stopping at the first. Parser walks the document once,
 * appending objects and splicing in included templates, and notes each object reference as a path.
 * When the whole tree is known, ResolveReferences turns those paths into indices. A definition is
 * returned only if the run added no error, so the half-filled objects left behind by a problem do
 * not reach the caller.
 */
#include "platform/framework/SceneFileParser.h"

#include <algorithm>
#include <initializer_list>

#include <nlohmann/json.hpp>

#include "platform/engine/Layers.h"
#include "platform/framework/SceneFileValue.h"

namespace crash {
namespace {

using nlohmann::json;

/// What an object line says about the object itself; unset where the file says nothing, so a
/// template include overrides only what it names.
struct ObjectHeader {
  std::optional<std::string> Name;
  std::optional<std::string> Tag;
  std::optional<int> Layer;
  std::optional<bool> Active;
  std::optional<Vec3> Position;
  std::optional<Quat> Rotation;
  std::optional<Vec3> Scale;

  // Overwrites only what was read, so it works both on a fresh object, where the defaults remain,
  // and on a copied template root, where the template's values remain.
  void ApplyTo(SceneFileObject& object) const {
    if (Name) object.Name = *Name;
    if (Tag) object.Tag = *Tag;
    if (Layer) object.Layer = *Layer;
    if (Active) object.Active = *Active;
    if (Position) object.Position = *Position;
    if (Rotation) object.Rotation = *Rotation;
    if (Scale) object.Scale = *Scale;
  }
};

/// A reference waiting for the whole file to be read, so it may point forwards.
struct PendingReference {
  // Positions rather than pointers, because the vectors they lead into keep growing, and may move
  // their elements, until the parse ends.
  int Object;
  int Component;
  int Field;
  int Element;             // index in an ObjectRefList; -1 for a single ObjectRef
  std::string ObjectPath;  // of the object that holds the field, for problems
  std::string Context;     // component "X": field "y"
  std::string Path;        // as written
};

std::string JoinPath(const std::string& parent, const std::string& name) {
  return parent.empty() ? name : parent + "/" + name;
}

std::string ExpectedGot(std::string_view expected, const json& value) {
  return "expected " + std::string(expected) + ", got " + DescribeSceneFileValue(value);
}

/// nlohmann's messages start with "[json.exception.parse_error.101] "; the rest is what matters.
std::string JsonProblem(const json::exception& e) {
  std::string text = e.what();
  // Cuts at the first "] " only, so brackets later in the message are kept; a message without that
  // prefix is returned whole.
  const std::size_t end = text.find("] ");
  return end == std::string::npos ? text : text.substr(end + 2);
}

// Gives the tail of an unknown-field message, for example " (fields: Speed, Range)", so the writer
// of the file sees which names would be accepted.
std::string FieldNames(const ComponentTypeInfo& info) {
  if (info.Fields.empty()) return " (it has no fields)";
  std::string out = " (fields: ";
  for (std::size_t i = 0; i < info.Fields.size(); ++i) out += (i ? ", " : "") + info.Fields[i].Name;
  return out + ")";
}

// Serves one parse: Parse moves the definition out at the end. The file name, includer and error
// list are held by reference and must outlive the parser.
class Parser {
 public:
  Parser(const std::string& fileName, SceneFileKind kind, const TemplateIncluder& includer, std::vector<std::string>& errors)
      : m_FileName(fileName), m_Kind(kind), m_Includer(includer), m_Errors(errors) {
    m_Definition.FileName = fileName;
  }

  std::optional<SceneFileDefinition> Parse(std::string_view text) {
    // The error list is shared with the files that include this one and may already hold lines.
    // Success therefore means that the count did not grow: with 2 earlier errors and a clean file,
    // 2 is compared with 2 and the definition is returned.
    const std::size_t errorsBefore = m_Errors.size();
    json document;
    try {
      document = json::parse(text.begin(), text.end(), nullptr, true, /*ignore_comments=*/true);
    } catch (const json::exception& e) {
      Error("", "not valid JSON: " + JsonProblem(e));
      return std::nullopt;
    }
    if (m_Kind == SceneFileKind::Scene) {
      ParseScene(document);
    } else {
      // A template's document is itself the root object, while a scene wraps its roots in an
      // "objects" array. This is what gives a template its single root.
      ParseObject(document, -1, "", 1, 0);
    }
    // Has to wait until every object is in the list, as a path may name an object that comes later
    // in the file. It runs even after other errors, so that bad paths are listed in the same
    // attempt.
    ResolveReferences();
    if (m_Errors.size() != errorsBefore) return std::nullopt;
    return std::move(m_Definition);
  }

 private:
  void Error(const std::string& objectPath, const std::string& problem) {
    // Gives "Scenes/Game.scene: Body/Gun: problem", or leaves out the middle part when the problem
    // concerns the whole file.
    m_Errors.push_back(objectPath.empty() ? m_FileName + ": " + problem : m_FileName + ": " + objectPath + ": " + problem);
  }

  // Expects a JSON object. An unknown key counts as an error, so a misspelt optional key makes the
  // file fail instead of being silently passed over.
  void CheckKeys(const json& object, std::initializer_list<std::string_view> allowed, const std::string& path,
                 const std::string& context = {}) {
    for (const auto& item : object.items()) {
      bool known = false;
      for (std::string_view key : allowed) known = known || key == item.key();
      if (!known) Error(path, context + "unknown key \"" + item.key() + "\"");
    }
  }

  void ParseScene(const json& document) {
    if (!document.is_object()) {
      Error("", ExpectedGot("{\"objects\": [...]}", document));
      return;
    }
    CheckKeys(document, {"objects"}, "");
    const auto objects = document.find("objects");
    // A scene without "objects" is valid and simply has no roots.
    if (objects == document.end()) return;
    if (!objects->is_array()) {
      Error("", "objects: " + ExpectedGot("array", *objects));
      return;
    }
    for (std::size_t i = 0; i < objects->size(); ++i) ParseObject((*objects)[i], -1, "", 1, i);
  }

  void ParseObject(const json& value, int parent, const std::string& parentPath, int depth, std::size_t position) {
    // Stands in for the name in messages when there is no usable one; positions count from 0, so
    // the second child of Body is "Body/(object 1)".
    const std::string unnamedPath = JoinPath(parentPath, "(object " + std::to_string(position) + ")");
    if (!value.is_object()) {
      Error(unnamedPath, ExpectedGot("an object", value));
      return;
    }
    const auto name = value.find("name");
    const std::string path = name != value.end() && name->is_string() ? JoinPath(parentPath, name->get<std::string>()) : unnamedPath;
    // Roots have depth 1, and the check comes before going any deeper, which bounds the recursion.
    // An included template is counted from 1 again by its own parser.
    if (depth > kMaxSceneFileNesting) {
      Error(path, "objects nested deeper than " + std::to_string(kMaxSceneFileNesting) + " levels");
      return;
    }
    // An include takes another set of keys: "components" and "children" are rejected there, since
    // the template supplies both.
    if (value.contains("template")) {
      ParseInclude(value, parent, path);
      return;
    }
    CheckKeys(value, {"name", "tag", "layer", "active", "node", "components", "children"}, path);
    const ObjectHeader header = ReadHeader(value, path, /*nameRequired=*/true);
    // The object is appended before its children, which produces the depth-first order. Its index
    // is passed on rather than a reference, because parsing the children grows Objects and may
    // move this element.
    const int index = static_cast<int>(m_Definition.Objects.size());
    m_Definition.Objects.emplace_back();
    m_Definition.Objects.back().Parent = parent;
    header.ApplyTo(m_Definition.Objects.back());
    if (const auto components = value.find("components"); components != value.end()) ParseComponents(*components, index, path);
    if (const auto children = value.find("children"); children != value.end()) {
      if (!children->is_array()) {
        Error(path, "children: " + ExpectedGot("array", *children));
        return;
      }
      for (std::size_t i = 0; i < children->size(); ++i) ParseObject((*children)[i], index, path, depth + 1, i);
    }
  }

  void ParseInclude(const json& value, int parent, const std::string& path) {
    CheckKeys(value, {"template", "name", "tag", "layer", "active", "node"}, path);
    const ObjectHeader header = ReadHeader(value, path, /*nameRequired=*/false);
    const json& templateValue = value["template"];
    if (!templateValue.is_string()) {
      Error(path, "template: " + ExpectedGot("string", templateValue));
      return;
    }
    const std::string templateName = templateValue.get<std::string>();
    // An empty includer is allowed and turns each include into an error. Otherwise the call may
    // parse further files, whose problems land in the same error list.
    const IncludedTemplate included =
        m_Includer ? m_Includer(templateName) : IncludedTemplate{nullptr, "templates cannot be included here"};
    if (!included.Definition) {
      Error(path, "template \"" + templateName + "\": " + included.Problem);
      return;
    }
    // The template's root is its object 0, so after the copy it stands at the old size of the
    // list. The header is applied to it alone; the objects below keep the template's values.
    const std::size_t root = m_Definition.Objects.size();
    AppendTemplate(*included.Definition, parent);
    header.ApplyTo(m_Definition.Objects[root]);
  }

  /// Copies a parsed template's objects in below `parent`, moving its references along.
  void AppendTemplate(const SceneFileDefinition& source, int parent) {
    // Indices in the template count from its own start and are shifted by the number of objects
    // already here. With 5 present and parent 3, the template's root gets parent 3, its child with
    // parent 0 gets parent 5, and a reference to object 1 becomes 6. A reference of -1 stays -1,
    // as it names no object.
    const int base = static_cast<int>(m_Definition.Objects.size());
    for (const SceneFileObject& object : source.Objects) {
      // The copy is what gets changed: the loader shares one parsed template among all its uses,
      // so the source must keep its own indices.
      SceneFileObject& copy = m_Definition.Objects.emplace_back(object);
      copy.Parent = object.Parent < 0 ? parent : object.Parent + base;
      for (SceneFileComponent& component : copy.Components)
        for (SceneFileField& field : component.Fields)
          for (int& target : field.References)
            if (target >= 0) target += base;
    }
  }

  // Each bad entry is reported and left unset, and reading goes on with the next, so one pass
  // lists all problems of the header.
  ObjectHeader ReadHeader(const json& value, const std::string& path, bool nameRequired) {
    ObjectHeader header;
    if (const auto name = value.find("name"); name == value.end()) {
      if (nameRequired) Error(path, "missing \"name\"");
    } else if (!name->is_string()) {
      Error(path, "name: " + ExpectedGot("string", *name));
    } else if (name->get<std::string>().find('/') != std::string::npos) {
      Error(path, "name: \"/\" cannot be part of a name, since it separates the steps of a path");
    } else {
      header.Name = name->get<std::string>();
    }
    if (const auto tag = value.find("tag"); tag != value.end()) {
      if (tag->is_string()) header.Tag = tag->get<std::string>();
      else Error(path, "tag: " + ExpectedGot("string", *tag));
    }
    if (const auto layer = value.find("layer"); layer != value.end()) header.Layer = ReadLayer(*layer, path);
    if (const auto active = value.find("active"); active != value.end()) {
      if (active->is_boolean()) header.Active = active->get<bool>();
      else Error(path, "active: " + ExpectedGot("bool", *active));
    }
    if (const auto node = value.find("node"); node != value.end()) ReadNode(*node, path, header);
    return header;
  }

  // Accepts a layer name or a number from 0 to kCount - 1. Nothing is returned after a problem,
  // which leaves the object's layer as it was.
  std::optional<int> ReadLayer(const json& value, const std::string& path) {
    if (value.is_string()) {
      const int layer = Layers::NameToLayer(value.get<std::string>());
      if (layer < 0) Error(path, "layer: unknown layer name \"" + value.get<std::string>() + "\"");
      return layer < 0 ? std::nullopt : std::optional<int>(layer);
    }
    SceneFileValueRead read = ReadSceneFileValue(value, FieldKind::Int);
    if (!read.Problem.empty()) {
      Error(path, "layer: " + ExpectedGot("layer name or number", value));
      return std::nullopt;
    }
    const int layer = std::get<int>(read.Value);
    if (layer < 0 || layer >= Layers::kCount) {
      Error(path, "layer: " + std::to_string(layer) + " is not a layer (0.." + std::to_string(Layers::kCount - 1) + ")");
      return std::nullopt;
    }
    return layer;
  }

  void ReadNode(const json& node, const std::string& path, ObjectHeader& header) {
    if (!node.is_object()) {
      Error(path, "node: " + ExpectedGot("an object", node));
      return;
    }
    CheckKeys(node, {"position", "rotation", "scale"}, path, "node: ");
    // An absent key and a bad value both give nothing, but only the bad value records an error.
    auto read = [&](const char* key) -> std::optional<Vec3> {
      const auto it = node.find(key);
      if (it == node.end()) return std::nullopt;
      SceneFileValueRead r = ReadSceneFileValue(*it, FieldKind::Vec3);
      if (r.Problem.empty()) return std::get<Vec3>(r.Value);
      Error(path, std::string("node: \"") + key + "\": " + r.Problem);
      return std::nullopt;
    };
    header.Position = read("position");
    // The file holds the rotation as three Euler angles; the object stores the quaternion made
    // from them.
    if (const std::optional<Vec3> euler = read("rotation")) header.Rotation = Quat::Euler(*euler);
    header.Scale = read("scale");
  }

  void ParseComponents(const json& list, int object, const std::string& path) {
    if (!list.is_array()) {
      Error(path, "components: " + ExpectedGot("array", list));
      return;
    }
    for (std::size_t i = 0; i < list.size(); ++i) ParseComponent(list[i], object, path, i);
  }

  void ParseComponent(const json& value, int object, const std::string& path, std::size_t position) {
    const std::string unnamed = "component " + std::to_string(position);
    if (!value.is_object()) {
      Error(path, unnamed + ": " + ExpectedGot("an object", value));
      return;
    }
    // Without a type there are no registered fields to check against, so the rest of the component
    // is skipped.
    const auto typeValue = value.find("type");
    if (typeValue == value.end() || !typeValue->is_string()) {
      Error(path, unnamed + ": " + (typeValue == value.end() ? "missing \"type\"" : "type: " + ExpectedGot("string", *typeValue)));
      return;
    }
    const std::string type = typeValue->get<std::string>();
    const ComponentTypeInfo* info = ComponentRegistry::Instance().Find(type);
    if (!info) {
      Error(path, "unknown component type \"" + type + "\"");
      return;
    }
    const std::string context = "component \"" + type + "\"";
    // This reference stays valid throughout the method, since nothing here adds to Objects.
    std::vector<SceneFileComponent>& components = m_Definition.Objects[object].Components;
    SceneFileComponent component;
    component.Type = type;
    component.Create = info->Create;
    component.Phases = info->Phases;
    // Fields are set in the order the type registers them (a preset before the settings that
    // change it), whatever the order of the file, which the JSON reader does not keep.
    std::vector<std::pair<std::string, const json*>> items;
    // The pointers lead into the JSON document, which Parse keeps alive until the end, so sorting
    // moves no values.
    for (const auto& item : value.items()) items.emplace_back(item.key(), &item.value());
    // Gives a key its place in the registration order. If Preset is registered at 0 and Speed at
    // 1, Preset is set first even when the reader delivers Speed before it. Keys that are not
    // registered get -1 and sort to the front, where the loop below handles or reports them.
    const auto order = [info](const std::string& key) {
      for (std::size_t i = 0; i < info->Fields.size(); ++i)
        if (info->Fields[i].Name == key) return static_cast<int>(i);
      return -1;
    };
    std::stable_sort(items.begin(), items.end(), [&](const auto& a, const auto& b) { return order(a.first) < order(b.first); });
    for (const auto& [key, itemValue] : items) {
      const json& fieldValue = *itemValue;
      if (key == "type") continue;
      // "type" and "enabled" are taken before the field lookup, so a registered field with either
      // name could not be set from a file.
      if (key == "enabled") {
        if (fieldValue.is_boolean()) component.Enabled = fieldValue.get<bool>();
        else Error(path, context + ": field \"enabled\": " + ExpectedGot("bool", fieldValue));
        continue;
      }
      const FieldInfo* field = info->FindField(key);
      if (!field) {
        Error(path, context + ": unknown field \"" + key + "\"" + FieldNames(*info));
        continue;
      }
      SceneFileValueRead read = ReadSceneFileValue(fieldValue, field->Kind, field->EnumNames);
      const std::string fieldContext = context + ": field \"" + key + "\"";
      if (!read.Problem.empty()) {
        Error(path, fieldContext + ": " + read.Problem);
        continue;
      }
      const bool single = field->Kind == FieldKind::ObjectRef;
      // Neither the field nor the component has been appended yet, so the current sizes are the
      // indices they will get. Both appends must follow without a way out in between, or the noted
      // positions would lead to something else.
      for (std::size_t e = 0; e < read.ReferencePaths.size(); ++e)
        m_References.push_back({object, static_cast<int>(components.size()), static_cast<int>(component.Fields.size()),
                                single ? -1 : static_cast<int>(e), path, fieldContext, read.ReferencePaths[e]});
      // References starts with one -1 per path, so an element for "no object" needs no further
      // work and ResolveReferences can write by position.
      component.Fields.push_back({key, field->Kind, std::move(read.Value),
                                  std::vector<int>(read.ReferencePaths.size(), -1), field->Set});
    }
    components.push_back(std::move(component));
  }

  /// The object at `path`, -1 when there is none.
  int FindByPath(std::string_view path, const std::vector<int>& roots, const std::vector<std::vector<int>>& children) const {
    const std::vector<int>* candidates = &roots;
    // A template's paths start below its root, so they do not depend on the name an include gives
    // that root. In a scene the first step names a root.
    if (m_Kind == SceneFileKind::Template) {
      if (path == ".") return roots.front();
      candidates = &children[roots.front()];
    }
    // Takes one step per turn: "Body/Gun" first looks for Body among the candidates, then for Gun
    // among Body's children, and ends there because no slash is left. Among siblings with the same
    // name the first in file order wins.
    while (true) {
      const std::size_t slash = path.find('/');
      const std::string_view step = path.substr(0, slash);
      int found = -1;
      for (int candidate : *candidates)
        if (m_Definition.Objects[candidate].Name == step) {
          found = candidate;
          break;
        }
      if (found < 0 || slash == std::string_view::npos) return found;
      candidates = &children[found];
      path.remove_prefix(slash + 1);
    }
  }

  void ResolveReferences() {
    // Besides saving work, this guards FindByPath, which reads the first root: a pending reference
    // implies that at least one object, and so a root, was added.
    if (m_References.empty()) return;
    const std::vector<SceneFileObject>& objects = m_Definition.Objects;
    std::vector<int> roots;
    // Lists each object's children once, so a path step scans only siblings. Filling the lists in
    // index order keeps them in file order. Objects from included templates are in them too, so a
    // path may lead into an include.
    std::vector<std::vector<int>> children(objects.size());
    for (std::size_t i = 0; i < objects.size(); ++i)
      (objects[i].Parent < 0 ? roots : children[objects[i].Parent]).push_back(static_cast<int>(i));
    for (const PendingReference& ref : m_References) {
      if (ref.Path.empty()) continue;  // null: no object
      const int target = FindByPath(ref.Path, roots, children);
      if (target < 0) {
        const std::string element = ref.Element < 0 ? "" : "element " + std::to_string(ref.Element) + ": ";
        const char* hint = m_Kind == SceneFileKind::Template ? " (paths in a template start below its root; \".\" is the root)" : "";
        Error(ref.ObjectPath, ref.Context + ": " + element + "no object at \"" + ref.Path + "\"" + hint);
        continue;
      }
      // A single reference has Element -1, which becomes slot 0; the third element of a list has
      // Element 2 and goes to slot 2.
      m_Definition.Objects[ref.Object].Components[ref.Component].Fields[ref.Field].References[std::max(ref.Element, 0)] = target;
    }
  }

  const std::string& m_FileName;
  SceneFileKind m_Kind;
  const TemplateIncluder& m_Includer;
  std::vector<std::string>& m_Errors;
  SceneFileDefinition m_Definition;
  std::vector<PendingReference> m_References;
};

}  // namespace

std::optional<SceneFileDefinition> ParseSceneFile(std::string_view text, const std::string& fileName, SceneFileKind kind,
                                                  const TemplateIncluder& includer, std::vector<std::string>& errors) {
  return Parser(fileName, kind, includer, errors).Parse(text);
}

}  // namespace crash
