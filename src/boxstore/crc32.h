#pragma once

#include <QtGlobal>

#include <cstddef>

namespace boxstore {

// CRC-32 as zlib computes it (the polynomial of ISO 3309, reflected, with
// the usual pre- and post-inversion), over one buffer. On x86-64 processors
// with carry-less multiplication, buffers of 64 bytes and more are folded
// 64 bytes at a time, their last bytes included; shorter buffers, and every
// buffer elsewhere, go through zlib.
quint32 crc32(const char *data, std::size_t size);

// zlib's crc32 alone, for comparison.
quint32 crc32Plain(const char *data, std::size_t size);

// Whether crc32() uses the folding path on this processor.
bool crc32IsAccelerated();

} // namespace boxstore
