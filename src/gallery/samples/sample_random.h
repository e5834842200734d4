#pragma once

#include <cstdint>
#include <random>

// The one random generator of the gallery's samples. Each run starts it from a
// seed that the platform gives (std::random_device), so every start shows new
// values; seed() fixes it, for tests that want the same draws every time.
class SampleRandom {
public:
    // The seed a test fixes when it gives none.
    static constexpr std::uint32_t defaultSeed = 20240611u;

    static std::mt19937 &generator();
    static void seed(std::uint32_t value = defaultSeed);
    // A fresh seed from the platform's source of randomness.
    static std::uint32_t platformSeed();
    // A whole number in [0, bound); 0 when bound is not positive.
    static int nextInt(int bound);
    // A whole number in [minimum, maximum); minimum when the range is empty.
    static int nextInt(int minimum, int maximum);
    // A real number in [minimum, maximum).
    static double nextDouble(double minimum, double maximum);
};
