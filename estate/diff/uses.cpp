/*
 * Finds what changed in the things modules and projects use, and words those entries for a reader.
 * Lists are compared by key and by how often each key occurs, in both directions: what the new
 * side has beyond the old is added, the reverse is removed. There is no "modified" entry, so a
 * reference whose version changes appears once in each list. Controls are compared by their count
 * for each class instead.
 */
#include "estate/diff/uses.h"

#include <algorithm>
#include <map>
#include <string>
#include <tuple>

#include "estate/diff/keys.h"
#include "support/text.h"

namespace quorvik {
namespace {

// The entries of one list that the other lacks, each as often as it
// appears more often, in the list's order.
template <class Item, class KeyOf>
std::vector<Item> Lacking(const std::vector<Item>& from, const std::vector<Item>& other,
                          KeyOf key_of) {
  // Counts the other list's keys, then uses one up for each match. With a, a, b against a single
  // a, the first a is matched and the result is a, b. The call inside decltype is not run, so an
  // empty list does no harm.
  std::map<decltype(key_of(from.front())), int> left;
  for (const Item& item : other) ++left[key_of(item)];
  std::vector<Item> lacking;
  for (const Item& item : from) {
    int& count = left[key_of(item)];
    if (count > 0) {
      --count;
    } else {
      lacking.push_back(item);
    }
  }
  return lacking;
}

// The same search run both ways; swapping before and after would swap added and removed.
template <class Item, class KeyOf>
void Compare(const std::vector<Item>& before, const std::vector<Item>& after, KeyOf key_of,
             std::vector<Item>& added, std::vector<Item>& removed) {
  added = Lacking(after, before, key_of);
  removed = Lacking(before, after, key_of);
}

// Returns a reference, so the empty list for an absent side is static and outlives the call.
const std::vector<DeclaredFunction>& DeclaresOf(const std::optional<ModuleSide>& side) {
  static const std::vector<DeclaredFunction> kNone;
  return side ? side->declares : kNone;
}

// An absent side and a class the side lacks both count as 0, so a class that is new to a module
// shows as, say, 0 -> 4.
std::int64_t CountOf(const std::optional<ModuleSide>& side, const std::string& control_class) {
  if (!side) return 0;
  for (const ControlCount& control : side->controls) {
    if (control.control_class == control_class) return control.count;
  }
  return 0;
}

// A dependency's key: the project file it leads to below its project's
// root, so that two checkouts in different places compare.
std::string DependencyKey(const InventoryProject& project, const InventoryDependency& dependency) {
  return PathKey(dependency.project, KeyParts(project.root));
}

// The dependencies of one side that the other lacks, each keyed below its
// own side's root.
std::vector<InventoryDependency> LackingDependencies(const InventoryProject& from,
                                                     const InventoryProject& other) {
  // The same counting as Lacking, which cannot serve here because its one key function would not
  // know which side's root to use. The key leaves out via and outside, so a change in those alone
  // is not reported.
  std::map<std::string, int> left;
  for (const InventoryDependency& d : other.depends_on) ++left[DependencyKey(other, d)];
  std::vector<InventoryDependency> lacking;
  for (const InventoryDependency& d : from.depends_on) {
    int& count = left[DependencyKey(from, d)];
    if (count > 0) {
      --count;
    } else {
      lacking.push_back(d);
    }
  }
  return lacking;
}

}  // namespace

UsesChange CompareUses(const std::optional<ModuleSide>& old_side,
                       const std::optional<ModuleSide>& new_side) {
  UsesChange change;
  // The alias is part of the key, so a declare that only changes its alias is listed as both
  // removed and added.
  Compare(
      DeclaresOf(old_side), DeclaresOf(new_side),
      [](const DeclaredFunction& d) { return std::make_tuple(d.lib, d.name, d.alias); },
      change.declares_added, change.declares_removed);
  // Every class either side has, the old side's first.
  std::vector<std::string> classes;
  for (const std::optional<ModuleSide>* side : {&old_side, &new_side}) {
    if (!*side) continue;
    for (const ControlCount& control : (*side)->controls) {
      if (std::find(classes.begin(), classes.end(), control.control_class) == classes.end()) {
        classes.push_back(control.control_class);
      }
    }
  }
  for (const std::string& control_class : classes) {
    const std::int64_t before = CountOf(old_side, control_class);
    const std::int64_t after = CountOf(new_side, control_class);
    // Classes with equal counts are left out, so every entry stored here is a real change.
    if (before != after) change.controls.push_back({control_class, before, after});
  }
  return change;
}

// A null project is compared as one with empty lists: everything an added project uses is added,
// and everything a removed one used is removed.
FactsChange CompareFacts(const InventoryProject* old_project, const InventoryProject* new_project) {
  static const InventoryProject kNone;
  const InventoryProject& before = old_project ? *old_project : kNone;
  const InventoryProject& after = new_project ? *new_project : kNone;
  FactsChange change;
  // The case of the GUID does not matter but the version does: {1a} with 2.0 has the key {1A}#2.0.
  // A new description or file under the same key is no change.
  Compare(
      before.references, after.references,
      [](const TypeLibraryReference& r) { return ToUpperAscii(r.guid) + "#" + r.version; },
      change.references_added, change.references_removed);
  Compare(
      before.components, after.components,
      [](const InventoryComponent& c) { return ToUpperAscii(c.guid) + "#" + c.version; },
      change.components_added, change.components_removed);
  Compare(
      before.libraries, after.libraries, [](const std::string& l) { return l; },
      change.libraries_added, change.libraries_removed);
  change.dependencies_added = LackingDependencies(after, before);
  change.dependencies_removed = LackingDependencies(before, after);
  return change;
}

std::vector<std::size_t> ModulesWhoseUsesChanged(const InventoryDiff& diff,
                                                 const ContainerDiff& container) {
  std::vector<std::size_t> modules;
  for (const ContainerDiff::Entry& entry : container.entries) {
    const ModuleDiff& module = diff.modules[entry.module];
    // A module with a new side is taken only from its new-side entry, so one that moved from A to
    // B is listed under B alone. One that is gone has no new side and stays under its old
    // container.
    if (!module.uses.Any() || (!entry.new_side && module.new_side)) continue;
    modules.push_back(entry.module);
  }
  return modules;
}

// The file in brackets is left out when it is empty, so no bare pair of brackets appears.
std::string DescribeReference(const TypeLibraryReference& reference) {
  return reference.guid + " " + reference.version + " " + reference.description +
         (reference.file.empty() ? "" : " (" + reference.file + ")");
}

std::string DescribeComponent(const InventoryComponent& component) {
  return component.guid + " " + component.version + " " + component.file +
         (component.in_project ? "" : " (not in the project file)");
}

std::string DescribeDependency(const InventoryDependency& dependency) {
  std::string where;
  for (DependencyVia via : dependency.via) {
    where += (where.empty() ? "" : ", ") + std::string(kViaNames(via));
  }
  // This word goes last inside the brackets, after the ways the dependency arises.
  if (dependency.outside) where += ", outside";
  return dependency.project + " (" + where + ")";
}

std::string DescribeDeclare(const DeclaredFunction& declared) {
  return declared.lib + " " + declared.name +
         (declared.alias ? " (alias " + *declared.alias + ")" : "");
}

}  // namespace quorvik
