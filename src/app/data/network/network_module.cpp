/*
 * Loads the network library on the first call of get and keeps the outcome for the life of the
 * process. setExtraCaFile has to come before that call, since the path is read during the load.
 */
#include "app/data/network/network_module.h"

#include "app/helpers/side_module.h"

#include <QLoggingCategory>

namespace network_module {
namespace {

Q_LOGGING_CATEGORY(lcNetworkModule, "brevalo.http")

QString &extraCaFile()
{
    static QString path;
    return path;
}

// Set once the library has loaded.
const network::Module *gLoaded = nullptr;

} // namespace

void setExtraCaFile(const QString &path)
{
    extraCaFile() = path;
}

const network::Module *get(QString *error)
{
    static QString failure;
    // A static's initialiser runs once, even under concurrent calls. A failed load is therefore
    // kept too, and later calls return null with the same reason.
    static const network::Module *const module = []() -> const network::Module * {
        using Entry = const network::Module *(*)();
        const auto entry = reinterpret_cast<Entry>(side_module::entry(
            QStringLiteral(BREVALO_NETWORK_FILE), QStringLiteral(BREVALO_NETWORK_BUILT), "brevaloNetworkModule",
            &failure));
        if (!entry) {
            qCWarning(lcNetworkModule) << "The network library could not be loaded:" << failure;
            return nullptr;
        }
        const network::Module *loaded = entry();
        // An unreadable CA file is only logged; the library is still handed out.
        if (!loaded->setUp(extraCaFile()))
            qCWarning(lcNetworkModule) << "Could not read the extra CA file" << extraCaFile();
        return loaded;
    }();
    if (!module && error)
        *error = failure;
    // Lets endAll reach a loaded library without calling get, which would load it.
    gLoaded = module;
    return module;
}

void endAll()
{
    if (gLoaded)
        gLoaded->endAll();
}

} // namespace network_module
