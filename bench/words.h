// Words the generators build names, comments and string literals from.
#pragma once

#include <string>
#include <string_view>

#include "bench/rng.h"

namespace quorvik::bench {

// Each word is capitalised, so two join into a readable name without a separator. None begins with
// Loop, Wend or Next, which the line classifier takes for trailers even inside a longer word.
inline constexpr std::string_view kNouns[] = {
    "Customer", "Order", "Invoice", "Total",  "Count",   "Index",  "Name",   "Path",
    "Buffer",   "Item",  "Value",   "Result", "Record",  "Field",  "Report", "Line",
    "File",     "Grid",  "Text",    "Amount", "Balance", "Client", "Vendor", "Account",
    "Status",   "Price", "Tax",     "Date",   "Key",     "Node",   "Folder", "Setting"};

// With 32 nouns, these 24 verbs give 768 different names, against 1024 from two nouns.
inline constexpr std::string_view kVerbs[] = {
    "Load",  "Save",   "Get",     "Update", "Refresh", "Calculate", "Validate", "Print",
    "Parse", "Format", "Find",    "Open",   "Close",   "Build",     "Clear",    "Check",
    "Read",  "Write",  "Convert", "Apply",  "Reset",   "Fill",      "Show",     "Sort"};

// No phrase holds a double quote, so each fits a Visual Basic string literal without escaping.
inline constexpr std::string_view kPhrases[] = {
    "keep the totals in step with the grid",
    "the caller has opened the file already",
    "an empty name means nothing was chosen",
    "retry once before giving up",
    "this runs for every record in the list",
    "values are stored in cents, not dollars",
    "see the note at the top of the module",
    "the order of these calls matters",
    "skip the header row",
    "TODO: move this into the shared module",
    "returns zero when the key is not found",
    "the last entry is a sentinel",
    "do not call this from the timer event",
    "written for the month-end run",
};

// "CustomerTotal": two nouns, or a verb and a noun when verb is set.
inline std::string Identifier(Rng& rng, bool verb) {
  std::string name(verb ? rng.Pick(kVerbs) : rng.Pick(kNouns));
  // The noun is not compared with the first word, so "OrderOrder" can occur, and names can repeat
  // between calls.
  name += rng.Pick(kNouns);
  return name;
}

}  // namespace quorvik::bench
