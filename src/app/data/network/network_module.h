#pragma once

// The application's access to the network library (network/http_module.h):
// loaded, and its TLS set up, with the first request or picture fetch, not
// at start-up.

#include "network/http_module.h"

namespace network_module {

// The library; null when it cannot be loaded, with the reason in *error.
const network::Module *get(QString *error = nullptr);

// Ends the requests and picture fetches in flight (each fails as cancelled)
// and the network threads; later ones fail at once. Does not load the
// library. It also runs by itself when the application object ends.
void endAll();

// Development builds: the certificate authorities in this file are trusted
// beside the system's (the local operations server's). Takes effect when
// the library loads.
void setExtraCaFile(const QString &path);

} // namespace network_module
