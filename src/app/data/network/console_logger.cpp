/*
 * Text passes through wrap before it is written to the HTTP logging category; where enabled() is
 * false, `if constexpr` leaves out both the wrapping and the write.
 */
#include "app/data/network/console_logger.h"

#include <QStringList>

Q_LOGGING_CATEGORY(lcHttp, "brevalo.http")

QString ConsoleLogger::wrap(const QString &text)
{
    QStringList lines;
    for (const QString &line : text.split(QLatin1Char('\n'))) {
        if (line.isEmpty())
            lines << line;
        // An empty line never enters this loop, so it is added above; a line of 250 characters
        // gives pieces of 120, 120 and 10.
        for (qsizetype at = 0; at < line.size(); at += lineWidth)
            lines << line.mid(at, lineWidth);
    }
    return lines.join(QLatin1Char('\n'));
}

void ConsoleLogger::info(const QString &text) const
{
    if constexpr (enabled())
        qCInfo(lcHttp).noquote() << wrap(text);
}

void ConsoleLogger::debug(const QString &text) const
{
    if constexpr (enabled())
        qCDebug(lcHttp).noquote() << wrap(text);
}

void ConsoleLogger::error(const QString &text) const
{
    if constexpr (enabled())
        qCCritical(lcHttp).noquote() << wrap(text);
}
