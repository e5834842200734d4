#pragma once

// The console logger of the HTTP frame: leveled entries on the "brevalo.http"
// logging category, long entries wrapped at 120 characters. Release builds
// write nothing.

#include <QLoggingCategory>
#include <QString>

Q_DECLARE_LOGGING_CATEGORY(lcHttp)

class ConsoleLogger {
public:
    static constexpr int lineWidth = 120;

    void info(const QString &text) const;
    void debug(const QString &text) const;
    void error(const QString &text) const;

    // The entry's text broken into lines of at most lineWidth characters.
    static QString wrap(const QString &text);
    static constexpr bool enabled()
    {
#ifdef BREVALO_RELEASE_BUILD
        return false;
#else
        return true;
#endif
    }
};
