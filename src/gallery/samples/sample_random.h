#pragma once

#include <cstdint>
#include <random>

// The one random generator of the gallery's samples. It starts from a fixed seed,
// so screenshots and tests see the same "random" data on every run; seed() starts
// it again from another.
class SampleRandom {
public:
    static constexpr std::uint32_t defaultSeed = 20240611u;

    static std::mt19937 &generator();
    static void seed(std::uint32_t value = defaultSeed);
    // A whole number in [0, bound); 0 when bound is not positive.
    static int nextInt(int bound);
    // A whole number in [minimum, maximum); minimum when the range is empty.
    static int nextInt(int minimum, int maximum);
    // A real number in [minimum, maximum).
    static double nextDouble(double minimum, double maximum);
};
