/*
 * Maps draws of one shared Mersenne Twister to numbers and vectors. Each draw advances the same
 * sequence, so adding or reordering calls changes every later result.
 */
#include "platform/engine/Random.h"

namespace crash {

std::mt19937& Random::Engine() {
  static std::mt19937 engine(1);
  return engine;
}

void Random::InitState(std::uint32_t seed) { Engine().seed(seed); }

// Draws are mapped by hand: the standard distributions differ between library versions.
float Random::Value() { return static_cast<float>(Engine()() / 4294967295.0); }

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  // Widened to 64 bits because the span of two ints can overflow int. For Range(3, 7) the span is
  // 4, and a draw of 10 gives 3 + 2 = 5.
  const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
  return static_cast<int>(minInclusive + static_cast<std::int64_t>(Engine()() % span));
}

float Random::Range(float minInclusive, float maxInclusive) {
  return minInclusive + (maxInclusive - minInclusive) * Value();
}

Vec3 Random::InsideUnitSphere() {
  for (;;) {
    // Points of the cube outside the sphere are redrawn, which keeps the density even. Braces fix
    // the draw order as x, y, z.
    const Vec3 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
    if (p.SqrLength() <= 1.0f) return p;
  }
}

Vec3 Random::OnUnitSphere() {
  for (;;) {
    const Vec3 p = InsideUnitSphere();
    // Points within 0.01 of the centre are redrawn, since normalizing them is imprecise.
    if (p.SqrLength() > 1e-4f) return p.Normalized();
  }
}

}  // namespace crash
