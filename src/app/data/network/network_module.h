#pragma once

// The application's access to the network library (network/http_module.h):
// loaded, and its TLS set up, with the first request or picture fetch, not
// at start-up.

#include "network/http_module.h"

namespace network_module {

// The library; null when it cannot be loaded, with the reason in *error.
const network::Module *get(QString *error = nullptr);

// Development builds: the certificate authorities in this file are trusted
// beside the system's (the local operations server's). Takes effect when
// the library loads.
void setExtraCaFile(const QString &path);

} // namespace network_module
