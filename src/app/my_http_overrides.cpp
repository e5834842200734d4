#include "app/my_http_overrides.h"

#include "app/data/network/network_module.h"

void MyHttpOverrides::install()
{
#ifndef BREVALO_RELEASE_BUILD
    network_module::setExtraCaFile(qEnvironmentVariable("BREVALO_EXTRA_CA_FILE"));
#endif
    // Verification is on for every request; the network library, and with
    // it the TLS library, loads with the first request, not here.
}
