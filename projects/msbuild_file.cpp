/*
 * Turns the element events of an XML parse into the flat, document-ordered node list of an
 * MsBuildFile. ReadMsBuildFile hands a handler to ReadXml; the handler keeps the open elements as
 * a stack and decides by depth and parent what an element is. A start tag appends a node or
 * metadata and aims text_ at the string its text belongs in, Text fills that string, and the end
 * tag lets go of it. Elements in other places add nothing, though they still count on the stack.
 */
#include "projects/msbuild_file.h"

#include "projects/format_error.h"
#include "projects/xml_reader.h"

namespace quorvik {
namespace {

// Attributes of an item that are not its metadata.
bool IsItemAttribute(std::string_view name) {
  return name == "Include" || name == "Exclude" || name == "Remove" || name == "Condition" ||
         name == "Update" || name == "KeepMetadata" || name == "RemoveMetadata" ||
         name == "KeepDuplicates" || name == "MatchOnMetadata" || name == "MatchOnMetadataOptions";
}

std::string Attribute(const XmlAttributes& attributes, std::string_view name) {
  const char* value = attributes.Find(name);
  return value == nullptr ? std::string() : std::string(value);
}

// Picks the elements that matter by their place: Project, then
// PropertyGroup, ImportGroup, ItemDefinitionGroup or ItemGroup, then a
// property, an import, an item definition or an item, then its metadata.
class MsBuildHandler final : public XmlHandler {
 public:
  explicit MsBuildHandler(MsBuildFile& file) : file_(file) {}

  void StartElement(std::string_view name, const XmlAttributes& attributes) override {
    const std::size_t depth = path_.size();
    // A copy: the open elements may move as one more is added.
    const std::string parent = depth == 0 ? std::string() : path_.back();
    path_.emplace_back(name);
    // The pointer is dropped before any node or metadata is appended, since growth of those
    // vectors can move the string it points to. This also keeps a child's text out of its parent's
    // value.
    text_ = nullptr;
    if (depth == 0) {
      if (name != "Project") {
        throw FormatError("the root element is " + std::string(name) +
                          ", not Project: the file is no MSBuild project");
      }
      file_.sdk = attributes.Find("Sdk") != nullptr;
    } else if (depth == 1) {
      // Each child of the root overwrites this, so a group without a condition clears the one
      // before it. An Import directly under the root passes an empty group condition: its own
      // would otherwise be added twice.
      group_condition_ = Attribute(attributes, "Condition");
      if (name == "Import") AddImport(attributes, {});
    } else if (depth == 2 && parent == "PropertyGroup") {
      AddProperty(name, attributes);
    } else if (depth == 2 && parent == "ImportGroup" && name == "Import") {
      AddImport(attributes, group_condition_);
    } else if (depth == 2 && parent == "ItemGroup") {
      AddItem(name, attributes);
    } else if (depth == 2 && parent == "ItemDefinitionGroup") {
      file_.nodes.emplace_back(MsBuildItemDefinition{std::string(name), Conditions(attributes), {}});
      item_open_ = true;
    } else if (depth == 3 && path_[1] == "ItemGroup" && item_open_) {
      // item_open_ vouches that the last node is the item this element sits in: nothing is
      // appended to nodes at depth 3, so std::get finds the right type.
      auto& item = std::get<MsBuildItem>(file_.nodes.back());
      item.metadata.push_back({std::string(name), {}, Attribute(attributes, "Condition")});
      text_ = &item.metadata.back().value;
    } else if (depth == 3 && path_[1] == "ItemDefinitionGroup" && item_open_) {
      auto& definition = std::get<MsBuildItemDefinition>(file_.nodes.back());
      definition.metadata.push_back({std::string(name), {}, Attribute(attributes, "Condition")});
      text_ = &definition.metadata.back().value;
    }
  }

  void EndElement(std::string_view /*name*/) override {
    path_.pop_back();
    text_ = nullptr;
    // Two elements still open, the root and the group, mean that an item or definition has just
    // closed; closing one of its metadata leaves three.
    if (path_.size() == 2) item_open_ = false;
  }

  void Text(std::string_view text) override {
    if (text_ != nullptr) text_->append(text);
  }

 private:
  MsBuildConditions Conditions(const XmlAttributes& attributes) const {
    MsBuildConditions conditions;
    if (!group_condition_.empty()) conditions.push_back(group_condition_);
    // An empty condition counts as none, so the list holds no empty texts. The group's condition
    // comes before the element's own.
    if (const char* own = attributes.Find("Condition"); own != nullptr && *own != '\0') {
      conditions.emplace_back(own);
    }
    return conditions;
  }

  void AddProperty(std::string_view name, const XmlAttributes& attributes) {
    file_.nodes.emplace_back(MsBuildProperty{std::string(name), {}, Conditions(attributes)});
    text_ = &std::get<MsBuildProperty>(file_.nodes.back()).value;
  }

  void AddImport(const XmlAttributes& attributes, const std::string& group_condition) {
    MsBuildImport import{Attribute(attributes, "Project"), attributes.Find("Sdk") != nullptr, {}};
    if (!group_condition.empty()) import.conditions.push_back(group_condition);
    if (const char* own = attributes.Find("Condition"); own != nullptr && *own != '\0') {
      import.conditions.emplace_back(own);
    }
    file_.nodes.emplace_back(std::move(import));
  }

  void AddItem(std::string_view type, const XmlAttributes& attributes) {
    MsBuildItem item{std::string(type),
                     Attribute(attributes, "Include"),
                     Attribute(attributes, "Exclude"),
                     Attribute(attributes, "Remove"),
                     Conditions(attributes),
                     {}};
    // Names and values alternate, and a null name ends the list. Metadata from attributes precedes
    // that of child elements, which arrive later, and carries no condition of its own.
    for (const char* const* pair = attributes.pairs(); *pair != nullptr; pair += 2) {
      if (!IsItemAttribute(pair[0])) item.metadata.push_back({pair[0], pair[1], {}});
    }
    file_.nodes.emplace_back(std::move(item));
    item_open_ = true;
  }

  MsBuildFile& file_;
  std::vector<std::string> path_;  // the open elements, the root first
  std::string group_condition_;
  std::string* text_ = nullptr;  // where the open element's text goes
  bool item_open_ = false;
};

}  // namespace

std::optional<MsBuildFile> ReadMsBuildFile(Reading& reading, const std::string& path) {
  MsBuildFile file;
  file.path = path;
  MsBuildHandler handler(file);
  if (!ReadXml(reading, path, handler)) return std::nullopt;
  return file;
}

}  // namespace quorvik
