#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringDecoder>

namespace boxstore {

// The text of UTF-8 bytes, every character kept: QString::fromUtf8 skips a
// byte-order mark at the start, but at the start of a name or a value U+FEFF
// is a character like any other (two names that differ by it stay two).
inline QString textOfUtf8(QByteArrayView utf8)
{
    const auto *bytes = reinterpret_cast<const unsigned char *>(utf8.data());
    if (utf8.size() < 3 || bytes[0] != 0xEF || bytes[1] != 0xBB || bytes[2] != 0xBF)
        return QString::fromUtf8(utf8);
    QStringDecoder decoder(QStringConverter::Utf8,
                           QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
    return decoder.decode(utf8);
}

inline QString textOfUtf8(const char *bytes, qsizetype size)
{
    return textOfUtf8(QByteArrayView(bytes, size));
}

} // namespace boxstore
