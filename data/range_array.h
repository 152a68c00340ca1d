// An array indexed from LO to HI, as the game's tables are (1..34, S..L, ...).
// Every index is checked when the build checks standard containers.
#pragma once
#include <array>
#include <concepts>
#include <cstddef>

template <typename T, int LO, int HI>
struct RANGE_ARRAY {
  std::array<T, HI - LO + 1> items;

  constexpr T& operator[](int i) { return items[static_cast<size_t>(i - LO)]; }
  constexpr const T& operator[](int i) const { return items[static_cast<size_t>(i - LO)]; }
  static constexpr int low() { return LO; }
  static constexpr int high() { return HI; }
  constexpr bool operator==(const RANGE_ARRAY& other) const requires std::equality_comparable<T> {
    return items == other.items;
  }
};
