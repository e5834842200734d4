#pragma once

// Libraries of the application's own that it loads when first needed
// instead of at start-up (the PDF viewer's pages, the network client): they
// lie beside the executable; development builds also look where the build
// put them, for the test programs that live elsewhere.

#include <QFunctionPointer>
#include <QString>

namespace side_module {

// The entry point of the library file `fileName` (`builtAt`: the build's
// path of it), loaded for the life of the process; null when the library
// cannot be loaded or has no such entry, with the reason in *error.
QFunctionPointer entry(const QString &fileName, const QString &builtAt, const char *entryName, QString *error);

} // namespace side_module
