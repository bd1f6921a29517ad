// The names of an enumeration's values as one table, in the order of the
// values, so that a name is looked up, and a value found by its name,
// without a switch written for each.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace quorvik {

template <class Enum, std::size_t N>
class EnumNames {
 public:
  // names[i] is the name of the value whose underlying value is i.
  constexpr explicit EnumNames(std::array<std::string_view, N> names) : names_(names) {}

  constexpr std::string_view operator()(Enum value) const {
    return names_[static_cast<std::size_t>(value)];
  }

  // The value of that name; nothing when no value has it.
  constexpr std::optional<Enum> Find(std::string_view name) const {
    for (std::size_t i = 0; i < N; ++i) {
      if (names_[i] == name) return static_cast<Enum>(i);
    }
    return std::nullopt;
  }

  // Every value, in order.
  static constexpr std::array<Enum, N> Values() {
    std::array<Enum, N> values{};
    for (std::size_t i = 0; i < N; ++i) values[i] = static_cast<Enum>(i);
    return values;
  }

  static constexpr std::size_t size() { return N; }
  constexpr const std::array<std::string_view, N>& names() const { return names_; }

 private:
  std::array<std::string_view, N> names_;
};

}  // namespace quorvik
