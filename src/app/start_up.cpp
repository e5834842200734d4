#include "app/start_up.h"

#include "app/controller/base_controller.h"
#include "app/core/registry.h"
#include "app/data/shared/keychain_secure_store.h"
#include "app/data/shared/my_secure_storage.h"
#include "app/data/shared/my_shared_preferences.h"
#include "app/firebase/firebase_messaging.h"
#include "app/helpers/app_folders.h"
#include "app/helpers/box_functions.h"
#include "app/helpers/get_functions.h"
#include "app/helpers/static_storage_functions.h"
#include "app/helpers/string_functions.h"
#include "app/l10n/app_localizations.h"
#include "app/my_http_overrides.h"
#include "app/ui/theme/box_settings_store.h"
#include "app/ui/theme/my_locale.h"
#include "app/ui/theme/my_theme.h"
#include "boxstore/box_error.h"
#include "boxstore/box_store.h"
#include "platform/platform.h"
#include "platform/platform_services.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QTemporaryFile>

#include <cerrno>
#include <cstring>
#include <optional>

#include <qcoro/qcorotimer.h>

namespace {
Q_LOGGING_CATEGORY(lcStartUp, "brevalo.startup")

// What the store was doing when it failed, in the user's words; the detail
// (in English, for whoever reads the log) is logged where the failure is caught.
QString cause(const AppLocalizations &texts, const std::optional<boxstore::BoxError> &box)
{
    using Action = boxstore::BoxError::Action;
    switch (box ? box->action() : Action::none) {
    case Action::createFolder:
        return texts.startUpFolderNotCreated().arg(string_functions::leftToRight(box->path()));
    case Action::openLockFile:
        return texts.startUpLockFileNotOpened().arg(string_functions::leftToRight(box->path()),
                                                    StartUp::systemReason(texts, box->reason()));
    case Action::openFile:
        return texts.startUpFileNotOpened().arg(string_functions::leftToRight(box->path()),
                                                StartUp::systemReason(texts, box->reason()));
    case Action::repairFile:
    case Action::keepCutBytes:
        return texts.startUpFileNotRepaired().arg(string_functions::leftToRight(box->path()),
                                                  StartUp::systemReason(texts, box->reason()));
    case Action::none:
        break;
    }
    return texts.startUpStoreNotOpened();
}

// One line for each box that could not be opened on its own account.
QString notOpened(const AppLocalizations &texts, const std::vector<boxstore::BoxError> &failures)
{
    QStringList lines;
    for (const boxstore::BoxError &box : failures) {
        const QString content = StartUp::storedContent(texts, box.box());
        if (box.action() == boxstore::BoxError::Action::keepCutBytes)
            lines << texts.startUpDamageNotKept().arg(content, string_functions::leftToRight(box.path()),
                                                      StartUp::systemReason(texts, box.reason()));
        else
            lines << StartUp::newerDataAdvice(texts, content);
    }
    return lines.join(QStringLiteral("\n\n"));
}

StartUp::Result failure(StartUp::Result::Kind kind, const std::exception &error)
{
    if (const auto *skipped = dynamic_cast<const box_functions::BoxesNotOpened *>(&error))
        return {StartUp::Result::Kind::boxesLimited,
                [failures = skipped->failures()](const AppLocalizations &texts) {
                    return notOpened(texts, failures);
                }};
    const auto *thrown = dynamic_cast<const boxstore::BoxError *>(&error);
    std::optional<boxstore::BoxError> box;
    if (thrown)
        box = *thrown;
    if (box && box->kind() == boxstore::BoxError::Kind::locked)
        return {StartUp::Result::Kind::anotherCopy,
                [](const AppLocalizations &texts) { return texts.startUpAlreadyRunning(); }};
    // Data of a newer version: no folder rights help, and nothing was changed.
    if (box && box->kind() == boxstore::BoxError::Kind::unreadable)
        return {kind, [name = box->box()](const AppLocalizations &texts) {
                    return StartUp::newerDataAdvice(texts, StartUp::storedContent(texts, name));
                }};
    if (kind == StartUp::Result::Kind::storeFailed)
        return {kind, [box](const AppLocalizations &texts) {
                    return cause(texts, box) + QStringLiteral("\n\n") + StartUp::storeAdvice(texts);
                }};
    return {kind, [box](const AppLocalizations &texts) {
                return cause(texts, box) + QStringLiteral("\n\n") + StartUp::boxesAdvice(texts);
            }};
}

// Where the boxes are kept; empty when the platform cannot say.
QString storeFolder()
{
    try {
        return platform::services().documents().path() + QLatin1Char('/') + boxstore::kStoreFolderName;
    } catch (const std::exception &) {
        return {};
    }
}

QString storeFolder(const AppLocalizations &texts)
{
    const QString folder = storeFolder();
    return folder.isEmpty() ? texts.startUpDataFolder() : string_functions::leftToRight(folder);
}

// Whether a new file can be made in the box folder (a file made and removed
// at once tells; file modes alone do not, for some users).
bool storeFolderTakesFiles()
{
    if (!core::Registry::isRegistered<boxstore::BoxStore>())
        return true;
    QTemporaryFile probe(core::Registry::find<boxstore::BoxStore>().folder() +
                         QStringLiteral("/.probe-XXXXXX"));
    if (probe.open())
        return true;
    qCWarning(lcStartUp) << "The box folder takes no new file:" << probe.errorString();
    return false;
}

StartUp::Result withFolderReadOnly(StartUp::Result result)
{
    const StartUp::Message before = result.message;
    result.kind = StartUp::Result::Kind::boxesLimited;
    result.message = [before](const AppLocalizations &texts) {
        const QString folder = texts.startUpFolderReadOnly().arg(storeFolder(texts));
        return before ? before(texts) + QStringLiteral("\n\n") + folder : folder;
    };
    return result;
}
} // namespace

QString StartUp::storeAdvice(const AppLocalizations &texts)
{
    return texts.startUpStoreAdvice().arg(storeFolder(texts)) + QLatin1Char(' ') +
           texts.startUpSettingsNotKept();
}

QString StartUp::boxesAdvice(const AppLocalizations &texts)
{
    return texts.startUpBoxesAdvice().arg(storeFolder(texts));
}

QString StartUp::newerDataAdvice(const AppLocalizations &texts, const QString &box)
{
    return texts.startUpNewerData().arg(box);
}

// The system's reason for a failure on the file system in the user's
// language. The store keeps the reason in the system's words (strerror, or
// Qt's text for a file it opens): the common reasons are known by the words
// the system uses for their error numbers, in whatever language it speaks.
// Any other reason follows the sentence in the system's own words, quoted,
// reading left to right also within Arabic text: it never stands alone.
QString StartUp::systemReason(const AppLocalizations &texts, const QString &reason)
{
    using Text = QString (AppLocalizations::*)() const;
    static const std::pair<int, Text> kErrors[] = {
        {EACCES, &AppLocalizations::systemReasonPermissionDenied},
        {EPERM, &AppLocalizations::systemReasonPermissionDenied},
        {EROFS, &AppLocalizations::systemReasonReadOnly},
        {ENOSPC, &AppLocalizations::systemReasonDiskFull},
        {EDQUOT, &AppLocalizations::systemReasonDiskFull},
        {EISDIR, &AppLocalizations::systemReasonIsFolder},
        {ENOTDIR, &AppLocalizations::systemReasonNotFolder},
        {ENOENT, &AppLocalizations::systemReasonMissing},
        {ELOOP, &AppLocalizations::systemReasonLink},
        {EIO, &AppLocalizations::systemReasonInputOutput},
        {EMFILE, &AppLocalizations::systemReasonTooManyFiles},
        {ENFILE, &AppLocalizations::systemReasonTooManyFiles},
    };
    // The same reasons in English, as the C library writes them, and Qt's own
    // for a folder it is asked to open as a file.
    static const std::pair<const char *, Text> kEnglish[] = {
        {"Permission denied", &AppLocalizations::systemReasonPermissionDenied},
        {"Operation not permitted", &AppLocalizations::systemReasonPermissionDenied},
        {"Read-only file system", &AppLocalizations::systemReasonReadOnly},
        {"No space left on device", &AppLocalizations::systemReasonDiskFull},
        {"Disk quota exceeded", &AppLocalizations::systemReasonDiskFull},
        {"Is a directory", &AppLocalizations::systemReasonIsFolder},
        {"file to open is a directory", &AppLocalizations::systemReasonIsFolder},
        {"Not a directory", &AppLocalizations::systemReasonNotFolder},
        {"No such file or directory", &AppLocalizations::systemReasonMissing},
        {"Too many levels of symbolic links", &AppLocalizations::systemReasonLink},
        {"Input/output error", &AppLocalizations::systemReasonInputOutput},
        {"Too many open files", &AppLocalizations::systemReasonTooManyFiles},
        {"Too many open files in system", &AppLocalizations::systemReasonTooManyFiles},
    };
    const QString given = reason.trimmed();
    for (const auto &[number, text] : kErrors)
        if (given.compare(QString::fromLocal8Bit(std::strerror(number)), Qt::CaseInsensitive) == 0)
            return (texts.*text)();
    for (const auto &[known, text] : kEnglish)
        if (given.compare(QLatin1String(known), Qt::CaseInsensitive) == 0)
            return (texts.*text)();
    if (given.isEmpty())
        return texts.systemReasonUnknown();
    return texts.systemReasonReported().arg(string_functions::leftToRight(given));
}

QString StartUp::storedContent(const AppLocalizations &texts, const QString &box)
{
    // Box names are the holders' prefixes (in lower case) and the server's code.
    using Text = QString (AppLocalizations::*)() const;
    static const std::pair<const char *, Text> kContents[] = {
        {"useralertnotificationmodelbox", &AppLocalizations::storedAlerts},
        {"alertattachmentmodelbox", &AppLocalizations::storedAttachments},
        {"appremotemessagemodelbox", &AppLocalizations::storedNotifications},
        {"homemodulesbox", &AppLocalizations::storedModules},
        {"reservationviewtab", &AppLocalizations::storedMenu},
        {"usernotificationmodelbox", &AppLocalizations::storedReportHistory},
        {"ondemandusernotificationlistmodelbox", &AppLocalizations::storedDashboards},
        {"loadfullnotificationimagemodelbox", &AppLocalizations::storedDashboardPictures},
        {"operatorreportmodelbox", &AppLocalizations::storedOperatorReports},
        {"reportdrilldownmodelbox", &AppLocalizations::storedOperatorReports},
        {"annualpowerusage", &AppLocalizations::storedPowerUsage},
        {"usermoduleprivilegebox", &AppLocalizations::storedModuleRights},
        {box_functions::kSettingsBoxName, &AppLocalizations::storedSettings},
    };
    const QString name = box.toLower();
    for (const auto &[prefix, text] : kContents)
        if (name.startsWith(QLatin1String(prefix)))
            return (texts.*text)();
    return box;
}

QCoro::Task<StartUp::Result> StartUp::run()
{
    Result result;
    try {
        initBinding();
        if (platform::isMobile())
            initPushMessaging();
        installHttpOverrides();
        std::shared_ptr<MySharedPreferences> preferences = loadPreferences();
        if (platform::isDesktop())
            resetAfterUpdate(*preferences);
        registerStores(preferences);
        registerGet();
        co_await registerBoxAdapters();
        // A server that answered its set-up without a code has code 0 but is set
        // up all the same: its boxes (suffix 0) must be open too.
        if (preferences->get(pref_keys::code) != 0 || preferences->get(pref_keys::host)) {
            try {
                co_await openBoxesWhenFree();
            } catch (const std::exception &error) {
                qCWarning(lcStartUp) << "The server's boxes could not be opened:" << error.what();
                result = failure(Result::Kind::boxesFailed, error);
                if (result.kind == Result::Kind::anotherCopy)
                    co_return result;
            }
            // Boxes open in a folder that takes no new file (their lock files
            // were left from before): nothing can be stored there, nor a
            // damaged file repaired.
            if (result.kind != Result::Kind::boxesFailed && !storeFolderTakesFiles())
                result = withFolderReadOnly(std::move(result));
        }
        staticStorage();
        // Pictures shared in an earlier run (one that ended without a logout,
        // or whose session is dropped once the window is up) go before
        // anyone signs in.
        if (!platform::clearShareFolder())
            qCWarning(lcStartUp) << "The share folder could not be emptied";
    } catch (const std::exception &error) {
        qCWarning(lcStartUp) << "Start-up step failed:" << error.what();
        Result failed = failure(Result::Kind::storeFailed, error);
        if (failed.kind == Result::Kind::anotherCopy || result.kind == Result::Kind::ready)
            result = failed;
    }
    try {
        co_await openSettingsBox();
    } catch (const std::exception &error) {
        qCWarning(lcStartUp) << "The settings box could not be opened:" << error.what();
        Result failed = failure(Result::Kind::storeFailed, error);
        if (failed.kind == Result::Kind::anotherCopy)
            co_return failed;
        if (result.kind == Result::Kind::ready) {
            result = failed;
        } else if (result.kind == Result::Kind::boxesFailed || result.kind == Result::Kind::boxesLimited) {
            // The first failure leads the message; this one adds what it costs.
            // (A failed step before it has already said that the settings are
            // not kept.)
            result.message = [first = result.message](const AppLocalizations &texts) {
                return first(texts) + QStringLiteral("\n\n") + texts.startUpSettingsNotOpenedEither();
            };
        }
    }
    createThemeAndLocale();
    co_return result;
}

QCoro::Task<> StartUp::openBoxesWhenFree()
{
    const auto deadline = std::chrono::steady_clock::now() + kLockWait;
    for (bool told = false;; told = true) {
        try {
            co_await openBoxes();
            co_return;
        } catch (const boxstore::BoxError &error) {
            if (error.kind() != boxstore::BoxError::Kind::locked || !platform::isMobile() ||
                std::chrono::steady_clock::now() >= deadline)
                throw;
        }
        if (!told)
            qCInfo(lcStartUp) << "A box is held by the push background entry: start-up waits for it";
        co_await QCoro::sleepFor(kLockRetry);
    }
}

void StartUp::initBinding()
{
    app_folders::setNames();
}

void StartUp::initPushMessaging()
{
    platform::PushMessaging &push = platform::services().push();
    push.initialize();
    push.registerBackgroundHandler([](const platform::RemoteMessage &message) {
        firebase_messaging::firebaseMessagingBackgroundHandler(message);
    });
    push.setForegroundPresentation(true, true, true);
    // The answer does not matter: the application works either way.
    push.requestPermission();
}

void StartUp::installHttpOverrides()
{
    MyHttpOverrides::install();
}

std::shared_ptr<MySharedPreferences> StartUp::loadPreferences()
{
    return std::make_shared<MySharedPreferences>();
}

void StartUp::resetAfterUpdate(MySharedPreferences &preferences)
{
    preferences.resetAfterUpdate(kCurrentVersion);
}

void StartUp::registerStores(std::shared_ptr<MySharedPreferences> preferences)
{
    core::Registry::lazyPut<MySharedPreferences>([preferences] { return preferences; });
    // The removals the keyring owes are kept with the preferences.
    core::Registry::lazyPut<MySecureStorage>([preferences] {
        return std::make_shared<MySecureStorage>(std::make_shared<KeychainSecureStore>(), preferences);
    });
    core::Registry::lazyPut<SessionValues>([] { return std::make_shared<SessionValues>(); });
}

void StartUp::registerGet()
{
    get_functions::registerGet();
}

QCoro::Task<> StartUp::registerBoxAdapters()
{
    return box_functions::registerBoxAdapters();
}

QCoro::Task<> StartUp::openBoxes()
{
    return box_functions::openBoxes();
}

void StartUp::staticStorage()
{
    static_storage_functions::staticStorage();
}

QCoro::Task<> StartUp::openSettingsBox()
{
    return box_functions::openSettingsBox();
}

void StartUp::createThemeAndLocale()
{
    // Without its box the theme and language are the defaults for this run.
    const bool boxOpen = core::Registry::isRegistered<boxstore::BoxStore>() &&
                         core::Registry::find<boxstore::BoxStore>().isBoxOpen(
                             QString::fromLatin1(box_functions::kSettingsBoxName));
    std::shared_ptr<SettingsStore> store;
    if (boxOpen)
        store = std::make_shared<BoxSettingsStore>(core::Registry::find<boxstore::BoxStore>().box(
            QString::fromLatin1(box_functions::kSettingsBoxName)));
    else
        store = std::make_shared<MemorySettingsStore>();
    core::Locator::registerSingleton(std::make_shared<MyTheme>(store));
    core::Locator::registerSingleton(std::make_shared<MyLocale>(store));
}
