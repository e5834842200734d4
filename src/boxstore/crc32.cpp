#include "crc32.h"

#include <zlib.h>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define BOXSTORE_CRC_FOLDING 1
#include <immintrin.h>
#endif

namespace boxstore {

namespace {

quint32 zlibCrc(quint32 crc, const char *data, std::size_t size)
{
    return static_cast<quint32>(crc32_z(crc, reinterpret_cast<const Bytef *>(data), z_size_t(size)));
}

#ifdef BOXSTORE_CRC_FOLDING

// The folding of "Fast CRC Computation for Generic Polynomials Using PCLMULQDQ
// Instruction" (Gopal et al., Intel, 2009) for the reflected CRC-32
// polynomial: four 128-bit lanes folded 64 bytes at a time, then one lane,
// then a Barrett reduction to 32 bits. `state` is the inverted CRC (zlib's
// internal form); size is at least 64.
__attribute__((target("pclmul,sse4.1"))) quint32 foldCrc(const unsigned char *buf, std::size_t size,
                                                         quint32 state)
{
    // x^(4*128+32) mod P, x^(4*128-32) mod P; x^(128+32), x^(128-32); x^64; P', P (bit-reflected).
    alignas(16) static const quint64 k1k2[] = {0x0154442bd4, 0x01c6e41596};
    alignas(16) static const quint64 k3k4[] = {0x01751997d0, 0x00ccaa009e};
    alignas(16) static const quint64 k5k0[] = {0x0163cd6124, 0x0000000000};
    alignas(16) static const quint64 poly[] = {0x01db710641, 0x01f7011641};

    __m128i x1 = _mm_loadu_si128(reinterpret_cast<const __m128i *>(buf + 0x00));
    __m128i x2 = _mm_loadu_si128(reinterpret_cast<const __m128i *>(buf + 0x10));
    __m128i x3 = _mm_loadu_si128(reinterpret_cast<const __m128i *>(buf + 0x20));
    __m128i x4 = _mm_loadu_si128(reinterpret_cast<const __m128i *>(buf + 0x30));
    x1 = _mm_xor_si128(x1, _mm_cvtsi32_si128(int(state)));
    __m128i x0 = _mm_load_si128(reinterpret_cast<const __m128i *>(k1k2));
    buf += 64;
    size -= 64;

    while (size >= 64) {
        const __m128i x5 = _mm_clmulepi64_si128(x1, x0, 0x00);
        const __m128i x6 = _mm_clmulepi64_si128(x2, x0, 0x00);
        const __m128i x7 = _mm_clmulepi64_si128(x3, x0, 0x00);
        const __m128i x8 = _mm_clmulepi64_si128(x4, x0, 0x00);
        x1 = _mm_clmulepi64_si128(x1, x0, 0x11);
        x2 = _mm_clmulepi64_si128(x2, x0, 0x11);
        x3 = _mm_clmulepi64_si128(x3, x0, 0x11);
        x4 = _mm_clmulepi64_si128(x4, x0, 0x11);
        x1 = _mm_xor_si128(_mm_xor_si128(x1, x5),
                           _mm_loadu_si128(reinterpret_cast<const __m128i *>(buf + 0x00)));
        x2 = _mm_xor_si128(_mm_xor_si128(x2, x6),
                           _mm_loadu_si128(reinterpret_cast<const __m128i *>(buf + 0x10)));
        x3 = _mm_xor_si128(_mm_xor_si128(x3, x7),
                           _mm_loadu_si128(reinterpret_cast<const __m128i *>(buf + 0x20)));
        x4 = _mm_xor_si128(_mm_xor_si128(x4, x8),
                           _mm_loadu_si128(reinterpret_cast<const __m128i *>(buf + 0x30)));
        buf += 64;
        size -= 64;
    }

    // Four lanes into one.
    x0 = _mm_load_si128(reinterpret_cast<const __m128i *>(k3k4));
    for (const __m128i next : {x2, x3, x4}) {
        const __m128i x5 = _mm_clmulepi64_si128(x1, x0, 0x00);
        x1 = _mm_clmulepi64_si128(x1, x0, 0x11);
        x1 = _mm_xor_si128(_mm_xor_si128(x1, next), x5);
    }
    while (size >= 16) {
        const __m128i next = _mm_loadu_si128(reinterpret_cast<const __m128i *>(buf));
        const __m128i x5 = _mm_clmulepi64_si128(x1, x0, 0x00);
        x1 = _mm_clmulepi64_si128(x1, x0, 0x11);
        x1 = _mm_xor_si128(_mm_xor_si128(x1, next), x5);
        buf += 16;
        size -= 16;
    }

    // The last 1 to 15 bytes, in registers rather than through zlib (whose
    // call costs more than the folding of a whole short frame): the state and
    // the tail, read as zero bytes followed by the state followed by the tail,
    // make two whole lanes, folded once more. The tail is loaded as the last
    // 16 bytes of the buffer, which began at least 64 bytes earlier.
    if (size > 0) {
        // Shuffle masks: 0x80 gives a zero byte.
        alignas(16) static const unsigned char shifts[48] = {
            0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80,
            0,    1,    2,    3,    4,    5,    6,    7,    8,    9,    10,   11,   12,   13,   14,   15,
            0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80};
        // Moves the bytes up by 16 - size (zeros below), and down by size.
        const __m128i up = _mm_loadu_si128(reinterpret_cast<const __m128i *>(shifts + size));
        const __m128i down = _mm_loadu_si128(reinterpret_cast<const __m128i *>(shifts + 16 + size));
        const __m128i first = _mm_shuffle_epi8(x1, up);
        const __m128i last = _mm_loadu_si128(reinterpret_cast<const __m128i *>(buf + size - 16));
        // The state's upper bytes, then the tail (where `up` has no high bit).
        const __m128i second = _mm_blendv_epi8(last, _mm_shuffle_epi8(x1, down), up);
        const __m128i x5 = _mm_clmulepi64_si128(first, x0, 0x00);
        x1 = _mm_clmulepi64_si128(first, x0, 0x11);
        x1 = _mm_xor_si128(_mm_xor_si128(x1, second), x5);
    }

    // 128 bits to 64.
    __m128i x2r = _mm_clmulepi64_si128(x1, x0, 0x10);
    const __m128i low32 = _mm_setr_epi32(~0, 0, ~0, 0);
    x1 = _mm_xor_si128(_mm_srli_si128(x1, 8), x2r);
    x0 = _mm_loadl_epi64(reinterpret_cast<const __m128i *>(k5k0));
    x2r = _mm_srli_si128(x1, 4);
    x1 = _mm_and_si128(x1, low32);
    x1 = _mm_clmulepi64_si128(x1, x0, 0x00);
    x1 = _mm_xor_si128(x1, x2r);

    // Barrett reduction to 32 bits.
    x0 = _mm_load_si128(reinterpret_cast<const __m128i *>(poly));
    x2r = _mm_and_si128(x1, low32);
    x2r = _mm_clmulepi64_si128(x2r, x0, 0x10);
    x2r = _mm_and_si128(x2r, low32);
    x2r = _mm_clmulepi64_si128(x2r, x0, 0x00);
    x1 = _mm_xor_si128(x1, x2r);
    return static_cast<quint32>(_mm_extract_epi32(x1, 1));
}

bool hasFolding()
{
    static const bool supported = __builtin_cpu_supports("pclmul") && __builtin_cpu_supports("sse4.1");
    return supported;
}

#else

bool hasFolding()
{
    return false;
}

#endif

} // namespace

quint32 crc32Plain(const char *data, std::size_t size)
{
    return zlibCrc(0, data, size);
}

quint32 crc32(const char *data, std::size_t size)
{
#ifdef BOXSTORE_CRC_FOLDING
    if (size >= 64 && hasFolding())
        return ~foldCrc(reinterpret_cast<const unsigned char *>(data), size, ~quint32(0));
#endif
    return crc32Plain(data, size);
}

bool crc32IsAccelerated()
{
    return hasFolding();
}

} // namespace boxstore
