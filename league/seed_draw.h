// Seeded draws for the season's rules: the same seed gives the same draws on
// every host, independent of the game's own random generator.
#pragma once
#include <cstdint>
#include <numeric>
#include <utility>
#include <vector>

namespace league {

// One well-mixed 64-bit value from any 64-bit value (splitmix64's finaliser).
constexpr uint64_t mix64(uint64_t x) {
  x += 0x9e3779b97f4a7c15ULL;
  x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;
  x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
  return x ^ (x >> 31);
}

// A stream of draws from a seed.
class SeedDraw {
 public:
  explicit SeedDraw(uint64_t seed) : state_(seed) {}
  uint64_t next() { return mix64(state_++); }
  // A draw in 0..n-1 (n > 0); the remainder's bias is negligible for small n.
  uint64_t below(uint64_t n) { return next() % n; }

 private:
  uint64_t state_;
};

// 0..count-1 in an order drawn from the seed (Fisher-Yates).
inline std::vector<int> shuffled_indices(int count, uint64_t seed) {
  std::vector<int> order(static_cast<size_t>(count));
  std::iota(order.begin(), order.end(), 0);
  SeedDraw draw(seed);
  for (size_t i = order.size(); i > 1; --i) std::swap(order[i - 1], order[draw.below(i)]);
  return order;
}

}  // namespace league
