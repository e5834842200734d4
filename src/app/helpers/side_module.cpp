/*
 * Tries the library beside the executable, then, outside release builds, the build's path, and
 * returns the first entry point found.
 */
#include "app/helpers/side_module.h"

#include <QCoreApplication>
#include <QLibrary>
#include <QStringList>

namespace side_module {

QFunctionPointer entry(const QString &fileName, const QString &builtAt, const char *entryName, QString *error)
{
    QStringList paths{QCoreApplication::applicationDirPath() + QLatin1Char('/') + fileName};
#ifndef BREVALO_RELEASE_BUILD
    paths << builtAt;
#else
    Q_UNUSED(builtAt);
#endif
    for (const QString &path : paths) {
        // Destroying a QLibrary does not unload the library, so the returned pointer outlives this
        // local object.
        QLibrary library(path);
        if (!library.load()) {
            *error = library.errorString();
            continue;
        }
        if (const QFunctionPointer found = library.resolve(entryName))
            return found;
        *error = QStringLiteral("%1 has no entry point %2").arg(path, QLatin1String(entryName));
    }
    // Here *error holds the reason from the last path tried.
    return nullptr;
}

} // namespace side_module
