/*
 * Draws the samples' random numbers from one shared Mersenne Twister, which is built and seeded by
 * the first call that needs it.
 */
#include "gallery/samples/sample_random.h"

std::mt19937 &SampleRandom::generator()
{
    static std::mt19937 generator(platformSeed());
    return generator;
}

std::uint32_t SampleRandom::platformSeed()
{
    std::random_device device;
    return device();
}

void SampleRandom::seed(std::uint32_t value)
{
    generator().seed(value);
}

int SampleRandom::nextInt(int bound)
{
    return nextInt(0, bound);
}

int SampleRandom::nextInt(int minimum, int maximum)
{
    if (maximum <= minimum)
        return minimum;
    // The distribution includes both its ends, so the exclusive maximum loses one: (0, 6) draws 0
    // to 5.
    std::uniform_int_distribution<int> distribution(minimum, maximum - 1);
    return distribution(generator());
}

double SampleRandom::nextDouble(double minimum, double maximum)
{
    // Negated so that a NaN bound also gives minimum.
    if (!(maximum > minimum))
        return minimum;
    std::uniform_real_distribution<double> distribution(minimum, maximum);
    return distribution(generator());
}
