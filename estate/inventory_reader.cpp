// The JSON inventory read back, checked field by field: a document that is
// not one the writer could have written is refused with the place and the
// fault, never taken in part.
#include <array>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <utility>

#include "estate/inventory.h"
#include "support/content_hash.h"

namespace quorvik {
namespace {

using Json = nlohmann::json;

// Where in the document a value stands, built up as the reader descends and
// spelt out only when something there is wrong: "projects[3].modules[0]".
struct Where {
  // Borrowed, not owned, and null only at the document itself. A parent must outlive every Where
  // made from it, so a Where is passed down the calls and not stored in the inventory.
  const Where* parent = nullptr;
  std::string_view key;  // a field; empty for an element of an array
  std::size_t index = 0;

  Where Field(std::string_view name) const { return {this, name, 0}; }
  Where Element(std::size_t at) const { return {this, {}, at}; }

  std::string Path() const {
    // The recursion ends at the root, which spells as nothing, so a top field gets no leading dot.
    // Field("projects"), Element(3), Field("kind") grows as "projects", "projects[3]",
    // "projects[3].kind".
    if (parent == nullptr) return "";
    std::string path = parent->Path();
    if (key.empty()) return path + "[" + std::to_string(index) + "]";
    return path.empty() ? std::string(key) : path + "." + std::string(key);
  }
};

std::string_view KindOfValue(const Json& value) {
  switch (value.type()) {
    case Json::value_t::null:
      return "null";
    case Json::value_t::object:
      return "an object";
    case Json::value_t::array:
      return "an array";
    case Json::value_t::string:
      return "a string";
    case Json::value_t::boolean:
      return "a boolean";
    // The integer, unsigned and float types all land here; callers that must tell them apart word
    // it themselves.
    default:
      return "a number";
  }
}

// The fields each object may have, by layout: the later layout adds the
// hashes, the roots, the mode and the configuration.
struct Fields {
  // Required in both layouts.
  std::vector<std::string_view> always;
  // Required from layout 2 on, and refused before it.
  std::vector<std::string_view> from_layout_2;
};

// Having schema_version in the second list means a layout 1 document is known by lacking it: one
// that states 1 gets through Layout and is then refused by CheckFields.
const Fields kTopFields{
    {"version", "options", "projects", "groups", "orphans", "totals", "unique_totals"},
    {"schema_version", "hash"}};
const Fields kOptionFields{{"auto", "blank", "comments"}, {"mode", "configuration"}};
const Fields kProjectFields{{"file", "kind", "group", "status", "modules", "totals"}, {"root"}};
const Fields kModuleFields{{"file", "status", "counts"}, {"hash"}};
const Fields kGroupFields{{"file", "kind", "status", "projects", "totals"}, {}};
const Fields kOrphanFields{{"file", "kind", "status", "counts"}, {"root", "hash"}};

// Good for one document: Read moves strings out of the JSON and finally moves the inventory out of
// the reader. The private maps and sums gather what the projects say, so that the groups and the
// totals can be held against it.
class Reader {
 public:
  explicit Reader(const std::string& source) : source_(source) {}

  // The order matters. Layout comes before any CheckFields, which asks for the schema version;
  // groups come before projects, which look their group up; CheckGroups and the totals come after
  // projects, whose sums they are compared with.
  Inventory Read(Json& document) {
    const Where top;
    Expect(document, Json::value_t::object, top, "the document");
    inventory_.source = source_;
    inventory_.schema_version = Layout(document);
    CheckFields(document, kTopFields, top);
    inventory_.version = TakeString(document, "version", top);
    ReadOptions(Get(document, "options", top), top.Field("options"));
    if (inventory_.schema_version >= 2) ReadHashAlgorithm(document, top);
    ReadGroups(Get(document, "groups", top), top.Field("groups"));
    ReadProjects(Get(document, "projects", top), top.Field("projects"));
    ReadOrphans(Get(document, "orphans", top), top.Field("orphans"));
    // A second pass over the same array. ReadGroups moved only the file names out of it, so the
    // project lists and totals are still there to check.
    CheckGroups(Get(document, "groups", top), top.Field("groups"));
    inventory_.totals = ReadTotals(Get(document, "totals", top), top.Field("totals"));
    // Orphans are left out of project_sum_, so a document with orphans states totals smaller than
    // all its counts together.
    CheckSum(inventory_.totals, project_sum_, top.Field("totals"), "every project's totals");
    inventory_.unique_totals =
        ReadTotals(Get(document, "unique_totals", top), top.Field("unique_totals"));
    // A member is not moved by a plain return, so without std::move the whole inventory would be
    // copied.
    return std::move(inventory_);
  }

 private:
  // Being noreturn lets functions such as Kind and Status end in a call to it with no value to
  // return. A fault at the root has an empty path, and the message then goes straight from the
  // source to the fault.
  [[noreturn]] void Fail(const Where& where, const std::string& what) const {
    const std::string path = where.Path();
    throw InventoryError(source_ + ": " + (path.empty() ? "" : path + ": ") + what);
  }

  // The type asked for must be object, array, string or boolean: any other would be worded as "a
  // boolean" in the message.
  void Expect(const Json& value, Json::value_t type, const Where& where,
              std::string_view what) const {
    if (value.type() == type) return;
    const std::string_view wanted = type == Json::value_t::object   ? "an object"
                                    : type == Json::value_t::array  ? "an array"
                                    : type == Json::value_t::string ? "a string"
                                                                    : "a boolean";
    Fail(where, std::string(what) + " is " + std::string(KindOfValue(value)) + ", not " +
                    std::string(wanted));
  }

  // Hands back the value inside the document, not a copy, so that TakeString and TakeText can move
  // its text out.
  Json& Get(Json& object, std::string_view key, const Where& where) const {
    const auto at = object.find(key);
    if (at == object.end()) Fail(where, "no \"" + std::string(key) + "\"");
    return *at;
  }

  // Refuses a field the layout does not have, and finds every one it has.
  void CheckFields(const Json& object, const Fields& fields, const Where& where) const {
    const bool later = inventory_.schema_version >= 2;
    // Unknown fields are looked for before missing ones, so a misspelt name is reported as written
    // and not as the absence of the right one.
    for (const auto& [key, value] : object.items()) {
      auto known = [&](const std::vector<std::string_view>& names) {
        for (std::string_view name : names) {
          if (name == key) return true;
        }
        return false;
      };
      if (known(fields.always) || (later && known(fields.from_layout_2))) continue;
      Fail(where, "unknown field \"" + key + "\"" +
                      (known(fields.from_layout_2) ? " (it belongs to layout 2)" : ""));
    }
    auto require = [&](const std::vector<std::string_view>& names) {
      for (std::string_view name : names) {
        if (!object.contains(name)) Fail(where, "no \"" + std::string(name) + "\"");
      }
    };
    // Once this has passed, callers may use at() on a required field; without it a missing field
    // would surface as the library's exception and not as an InventoryError.
    require(fields.always);
    if (later) require(fields.from_layout_2);
  }

  int Layout(const Json& document) const {
    const auto at = document.find("schema_version");
    if (at == document.end()) return 1;
    const Where top;
    const Where where = top.Field("schema_version");
    // True for signed and unsigned integers alike, but not for 2.0, which the parser stores as a
    // float.
    if (!at->is_number_integer()) {
      Fail(where, "is " + std::string(KindOfValue(*at)) + ", not a whole number");
    }
    // An unsigned value beyond the signed range turns negative here and fails the lower bound:
    // 18446744073709551615 becomes -1. The message prints the value with dump(), so it still shows
    // the number as written.
    const auto version = at->get<std::int64_t>();
    if (version < 1 || version > kJsonSchemaVersion) {
      Fail(where, "schema version " + at->dump() + " is not one this version reads (1 to " +
                      std::to_string(kJsonSchemaVersion) + ")");
    }
    return static_cast<int>(version);
  }

  // Moves the text out, so each field can be taken only once. An empty string is accepted; a
  // caller that needs one filled, as ReadModule does for "file", checks that itself.
  std::string TakeString(Json& object, std::string_view key, const Where& where) const {
    Json& value = Get(object, key, where);
    Expect(value, Json::value_t::string, where.Field(key), "it");
    return std::move(value.get_ref<std::string&>());
  }

  // A string field that may be null; empty for null.
  std::string TakeText(Json& object, std::string_view key, const Where& where) const {
    Json& value = Get(object, key, where);
    if (value.is_null()) return {};
    Expect(value, Json::value_t::string, where.Field(key), "it");
    std::string text = std::move(value.get_ref<std::string&>());
    // Empty already stands for null in the result, so an empty string in the document would be
    // indistinguishable from it.
    if (text.empty()) Fail(where.Field(key), "is empty (null says there is none)");
    return text;
  }

  // Uses at() without a look, so CheckFields must have passed the object first.
  bool Flag(const Json& object, std::string_view key, const Where& where) const {
    const Json& value = object.at(key);
    Expect(value, Json::value_t::boolean, where.Field(key), "it");
    return value.get<bool>();
  }

  Mode Kind(const Json& value, const Where& where) const {
    // Comparing JSON with a literal is false for a value of another type, so a number or null
    // needs no check of its own and is quoted in the message below.
    if (value == "vb") return Mode::kVisualBasic;
    if (value == "c") return Mode::kC;
    Fail(where, "kind " + value.dump() + " is neither \"vb\" nor \"c\"");
  }

  DataStatus Status(const Json& value, const Where& where) const {
    // A status missing from this array cannot be read back, so a new one belongs here and in the
    // message below. The spelling comes from StatusName.
    static const std::array kStatuses{DataStatus::kCounted, DataStatus::kMissing,
                                      DataStatus::kFailed,  DataStatus::kOrphan,
                                      DataStatus::kSkipped, DataStatus::kUnresolved};
    // get_ref throws the library's own exception on a value that is not a string, so the type is
    // checked first.
    if (value.is_string()) {
      for (DataStatus status : kStatuses) {
        if (value.get_ref<const std::string&>() == StatusName(status)) return status;
      }
    }
    Fail(where, "status " + value.dump() + " is not one of counted, missing, failed, orphan, " +
                    "skipped, unresolved");
  }

  std::int64_t Count(const Json& value, const Where& where) const {
    // The parser stores an integer without a minus sign as unsigned. 9223372036854775807 is the
    // largest accepted; 9223372036854775808 still fits unsigned and is refused as too large.
    if (value.is_number_unsigned()) {
      if (value.get<std::uint64_t>() >
          static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
        Fail(where, "count " + value.dump() + " is too large");
      }
      return value.get<std::int64_t>();
    }
    // Only an integer written with a minus sign gets this far. One too long for 64 bits was stored
    // as a float and is refused by the next line.
    if (value.is_number_integer()) Fail(where, "count " + value.dump() + " is negative");
    if (value.is_number_float()) Fail(where, "count " + value.dump() + " is not a whole number");
    Fail(where, "is " + std::string(KindOfValue(value)) + ", not a count");
  }

  void ReadOptions(Json& options, const Where& where) {
    Expect(options, Json::value_t::object, where, "it");
    CheckFields(options, kOptionFields, where);
    Inclusion& inclusion = inventory_.options.inclusion;
    inclusion.auto_generated = Flag(options, "auto", where);
    inclusion.blank = Flag(options, "blank", where);
    inclusion.comments = Flag(options, "comments", where);
    // CheckFields has made sure that layout 1 has neither field below, so at("mode") would throw;
    // both options keep their defaults.
    if (inventory_.schema_version < 2) return;
    const Json& mode = options.at("mode");
    // Null leaves the mode option as it was, which keeps "no mode chosen" apart from either kind.
    if (!mode.is_null()) inventory_.options.mode = Kind(mode, where.Field("mode"));
    inventory_.options.configuration = TakeText(options, "configuration", where);
  }

  void ReadHashAlgorithm(Json& document, const Where& where) {
    inventory_.hash_algorithm = TakeString(document, "hash", where);
    if (inventory_.hash_algorithm != kContentHashName) {
      Fail(where.Field("hash"), "hash algorithm \"" + inventory_.hash_algorithm +
                                    "\" is not one this version reads (" +
                                    std::string(kContentHashName) + ")");
    }
  }

  // The counts of a module of that kind: exactly its kind's categories.
  CountTotals ReadCounts(const Json& counts, Mode mode, const Where& where) const {
    Expect(counts, Json::value_t::object, where, "it");
    CountTotals read;
    std::size_t expected = 0;
    // The index serves both kCountColumns and read.counts, so a count's slot is its column's place
    // in the table. A column that a C module lacks keeps the value CountTotals starts with.
    for (std::size_t i = 0; i < kCountColumns.size(); ++i) {
      const CountColumn& column = kCountColumns[i];
      const auto at = counts.find(column.name);
      const bool belongs = mode == Mode::kVisualBasic || !column.visual_basic_only;
      if (!belongs) {
        if (at != counts.end()) {
          Fail(where, "a C module has no \"" + std::string(column.name) + "\" count");
        }
        continue;
      }
      ++expected;
      if (at == counts.end()) Fail(where, "no \"" + std::string(column.name) + "\" count");
      read.counts[i] = Count(*at, where.Field(column.name));
    }
    // Every expected column has been found and every foreign one refused by now, so a differing
    // size can only mean extra names. The loop runs just to find one to report.
    if (counts.size() != expected) {
      for (const auto& [key, value] : counts.items()) {
        bool known = false;
        for (const CountColumn& column : kCountColumns) known = known || column.name == key;
        if (!known) Fail(where, "unknown count \"" + key + "\"");
      }
    }
    return read;
  }

  CountTotals ReadTotals(const Json& totals, const Where& where) const {
    // Visual Basic has every column, so totals must state them all, even when every module summed
    // is C.
    return ReadCounts(totals, Mode::kVisualBasic, where);
  }

  // Adds without overflowing: a count past any real estate is refused.
  void AddTo(CountTotals& sum, const CountTotals& counts, const Where& where) const {
    for (std::size_t i = 0; i < sum.counts.size(); ++i) {
      // Subtracting keeps the test itself from overflowing, which holds because Count lets no
      // negative through. With a sum 5 below the maximum, a count of 5 is added and one of 6 is
      // refused.
      if (counts.counts[i] > std::numeric_limits<std::int64_t>::max() - sum.counts[i]) {
        Fail(where, "the counts are too large to add up");
      }
      sum.counts[i] += counts.counts[i];
    }
  }

  void CheckSum(const CountTotals& stated, const CountTotals& sum, const Where& where,
                std::string_view of) const {
    // Stops at the first column that differs and names it in the path, as in
    // "projects[0].totals.blank" for a column of that name.
    for (std::size_t i = 0; i < sum.counts.size(); ++i) {
      if (stated.counts[i] == sum.counts[i]) continue;
      Fail(where.Field(kCountColumns[i].name), "is " + std::to_string(stated.counts[i]) + ", but " +
                                                   std::string(of) + " add up to " +
                                                   std::to_string(sum.counts[i]));
    }
  }

  // Serves a project's modules and the orphans, with the flag choosing which statuses are allowed.
  // The caller runs CheckFields first, since the two have different fields and at() is used here.
  InventoryModule ReadModule(Json& module, Mode mode, bool orphan, const Where& where) const {
    Expect(module, Json::value_t::object, where, "it");
    InventoryModule read;
    read.file = TakeString(module, "file", where);
    if (read.file.empty()) Fail(where.Field("file"), "is empty");
    read.status = Status(module.at("status"), where.Field("status"));
    if (orphan && read.status != DataStatus::kOrphan && read.status != DataStatus::kFailed) {
      Fail(where.Field("status"),
           "an orphan's status is orphan or failed, not " + std::string(StatusName(read.status)));
    }
    if (!orphan && read.status == DataStatus::kOrphan) {
      Fail(where.Field("status"), "a project's module is no orphan");
    }
    const Json& counts = module.at("counts");
    // The status decides whether counts must be there or must be null, so it has to be read before
    // them.
    if (read.HasCounts()) {
      if (counts.is_null()) {
        Fail(where, "no counts, though its status is " + std::string(StatusName(read.status)));
      }
      read.counts = ReadCounts(counts, mode, where.Field("counts"));
    } else if (!counts.is_null()) {
      Fail(where.Field("counts"),
           "a module whose status is " + std::string(StatusName(read.status)) + " has none (null)");
    }
    if (inventory_.schema_version >= 2) {
      read.hash = TakeText(module, "hash", where);
      if (!read.hash.empty() && !IsContentHashText(read.hash)) {
        Fail(where.Field("hash"), "\"" + read.hash + "\" is not 16 lower-case hex digits");
      }
    }
    return read;
  }

  void ReadGroups(Json& groups, const Where& where) {
    Expect(groups, Json::value_t::array, where, "it");
    for (std::size_t i = 0; i < groups.size(); ++i) {
      Json& group = groups[i];
      const Where at = where.Element(i);
      Expect(group, Json::value_t::object, at, "it");
      CheckFields(group, kGroupFields, at);
      InventoryGroup read;
      read.file = TakeString(group, "file", at);
      read.mode = Kind(group.at("kind"), at.Field("kind"));
      read.status = Status(group.at("status"), at.Field("status"));
      if (read.status == DataStatus::kOrphan) Fail(at.Field("status"), "a group is no orphan");
      // The index is also the group's place in inventory_.groups, as each pass adds exactly one.
      // The name is copied into the map before read is moved away below.
      if (!group_index_.emplace(read.file, i).second) {
        Fail(at.Field("file"), "the group \"" + read.file + "\" is listed twice");
      }
      inventory_.groups.push_back(std::move(read));
    }
    // JoinGroup indexes both without a check, so they need a slot for each group before the first
    // project is read. A group no project joins keeps an empty list and an untouched sum.
    group_projects_.resize(inventory_.groups.size());
    group_sums_.resize(inventory_.groups.size());
  }

  void ReadProjects(Json& projects, const Where& where) {
    Expect(projects, Json::value_t::array, where, "it");
    inventory_.projects.reserve(projects.size());
    for (std::size_t i = 0; i < projects.size(); ++i) {
      ReadProject(projects[i], where.Element(i));
    }
  }

  void ReadProject(Json& project, const Where& where) {
    Expect(project, Json::value_t::object, where, "it");
    CheckFields(project, kProjectFields, where);
    // The reference stays good for the whole call because nothing else is added to the projects
    // until it returns.
    InventoryProject& read = inventory_.projects.emplace_back();
    read.file = TakeText(project, "file", where);
    read.mode = Kind(project.at("kind"), where.Field("kind"));
    read.group = TakeText(project, "group", where);
    read.status = Status(project.at("status"), where.Field("status"));
    if (read.status == DataStatus::kOrphan) Fail(where.Field("status"), "a project is no orphan");
    if (inventory_.schema_version >= 2) read.root = TakeText(project, "root", where);
    Json& modules = project.at("modules");
    const Where modules_at = where.Field("modules");
    Expect(modules, Json::value_t::array, modules_at, "it");
    read.modules.reserve(modules.size());
    CountTotals sum;
    for (std::size_t i = 0; i < modules.size(); ++i) {
      const Where at = modules_at.Element(i);
      Expect(modules[i], Json::value_t::object, at, "it");
      CheckFields(modules[i], kModuleFields, at);
      read.modules.push_back(ReadModule(modules[i], read.mode, false, at));
      // A module without counts is added too, with the counts it was constructed with.
      AddTo(sum, read.modules.back().counts, at);
    }
    const Where totals_at = where.Field("totals");
    // The stated totals are only compared and then dropped; the sum from the modules is what goes
    // on to the document's and the group's sums.
    CheckSum(ReadTotals(project.at("totals"), totals_at), sum, totals_at, "its modules");
    AddTo(project_sum_, sum, totals_at);
    if (!read.group.empty()) JoinGroup(read, sum, where.Field("group"));
  }

  void JoinGroup(const InventoryProject& project, const CountTotals& sum, const Where& where) {
    const auto group = group_index_.find(project.group);
    if (group == group_index_.end()) {
      Fail(where, "names the group \"" + project.group + "\", which \"groups\" does not list");
    }
    // Projects arrive in document order, and that is the order CheckGroups expects of the group's
    // own list.
    group_projects_[group->second].push_back(project.file);
    AddTo(group_sums_[group->second], sum, where);
  }

  // A group lists its projects' files in order, and its totals are theirs.
  void CheckGroups(Json& groups, const Where& where) const {
    for (std::size_t i = 0; i < groups.size(); ++i) {
      const Where at = where.Element(i);
      Json& listed = groups[i].at("projects");
      Expect(listed, Json::value_t::array, at.Field("projects"), "it");
      std::vector<std::string> files;
      for (std::size_t j = 0; j < listed.size(); ++j) {
        Expect(listed[j], Json::value_t::string, at.Field("projects").Element(j), "it");
        files.push_back(listed[j].get<std::string>());
      }
      // Order and repeats count: if projects "a" and then "b" name the group, only ["a", "b"]
      // passes, not ["b", "a"]. A group that no project names must list none.
      if (files != group_projects_[i]) {
        Fail(at.Field("projects"), "is not the list of the projects whose group it is");
      }
      const Where totals_at = at.Field("totals");
      CheckSum(ReadTotals(groups[i].at("totals"), totals_at), group_sums_[i], totals_at,
               "its projects' totals");
    }
  }

  void ReadOrphans(Json& orphans, const Where& where) {
    Expect(orphans, Json::value_t::array, where, "it");
    CountTotals sum;  // counted in no totals, but they must add up for a diff's sake
    for (std::size_t i = 0; i < orphans.size(); ++i) {
      const Where at = where.Element(i);
      Json& orphan = orphans[i];
      Expect(orphan, Json::value_t::object, at, "it");
      CheckFields(orphan, kOrphanFields, at);
      InventoryOrphan read;
      // Read before the module, because the kind decides which counts ReadModule asks for.
      read.mode = Kind(orphan.at("kind"), at.Field("kind"));
      if (inventory_.schema_version >= 2) read.root = TakeText(orphan, "root", at);
      read.module = ReadModule(orphan, read.mode, true, at);
      AddTo(sum, read.module.counts, at);
      inventory_.orphans.push_back(std::move(read));
    }
  }

  // Held by reference, so the caller's string must outlive the reader.
  const std::string& source_;
  Inventory inventory_;
  // From a group's file to its index, shared by inventory_.groups and the two vectors below.
  std::map<std::string, std::size_t> group_index_;
  std::vector<std::vector<std::string>> group_projects_;
  std::vector<CountTotals> group_sums_;
  CountTotals project_sum_;
};

// "parse error at line 3, column 7: syntax error ..." without the
// library's tag, after the byte.
std::string ParseFault(const Json::parse_error& error) {
  const std::string what = error.what();
  const std::string tag = "parse error at ";
  const std::size_t at = what.find(tag);
  if (at == std::string::npos) return what;
  std::string rest = what.substr(at + tag.size());
  const std::size_t colon = rest.find(": ");
  if (colon == std::string::npos) return rest;
  return "(" + rest.substr(0, colon) + "): " + rest.substr(colon + 2);
}

}  // namespace

Inventory ReadInventory(std::string_view text, const std::string& source) {
  Json document;
  try {
    // The whole text is parsed before any field is read, so a syntax fault is reported ahead of
    // any fault in the content. The document is local, which is why the reader may empty its
    // strings.
    document = Json::parse(text.begin(), text.end());
  } catch (const Json::parse_error& error) {
    throw InventoryError(source + ": not JSON: at byte " + std::to_string(error.byte) + " " +
                         ParseFault(error));
  }
  return Reader(source).Read(document);
}

}  // namespace quorvik
