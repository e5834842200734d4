// Every failure the client describes itself reads in the interface language:
// each kind is made by the code that makes it (a request's failure kind, a
// store's failure, an answer that cannot be read, a controller's own
// message), shown on a failure label in German and then in Arabic, and
// compared with that language's table. And the system's reason for a failure
// on the file system reads in the user's words, its own text only quoted
// after a sentence of the table.

#include "app/controller/alert/load_full_notification_alert_controller.h"
#include "app/controller/base_controller.h"
#include "app/controller/load_status.h"
#include "app/controller/location/monthly_power_usage_controller.h"
#include "app/controller/server/server_controller.h"
#include "app/controller/tickets/ticket_form_controller.h"
#include "app/controller/userauth/login_controller.h"
#include "app/controller/userauth/set_password_controller.h"
#include "app/data/model/userauth/logout_response_model.h"
#include "app/data/network/api_exceptions.h"
#include "app/data/record/record_description.h"
#include "app/data/repository/base_repository.h"
#include "app/data/repository/server/server_repository.h"
#include "app/l10n/localization_scope.h"
#include "app/start_up.h"
#include "app/ui/widget/localized_texts.h"
#include "app/ui/widget/message_label.h"
#include "boxstore/box_error.h"
#include "support/test_case.h"

#include <QTest>
#include <QVBoxLayout>

#include <cerrno>
#include <cstring>
#include <memory>

namespace {

using Text = QString (AppLocalizations::*)() const;

// Each call builds a new table that the caller owns. As a temporary in `textIn(*table(...), kind)`
// it lives until the full expression ends, which is long enough because the getters return their
// QString by value.
std::unique_ptr<AppLocalizations> table(QLocale::Language language)
{
    return lookupAppLocalizations(QLocale(language));
}

// Builds the error a failed request would carry, lets ApiExceptions::fromRequestError turn it into
// a failure and keeps only the message. The two defaults stand for a request without an answer:
// status 0 means no response at all, and socketError is what tells "no internet" from "unknown",
// as both use Kind::Unknown.
QString requestFailure(RequestError::Kind kind, int status = 0, bool socketError = false)
{
    std::optional<ApiResponse> response;
    // A response is attached only for a real status, and its body is a JSON null, so the message
    // can come from the status alone and not from words of the server.
    if (status)
        response = ApiResponse(status, boost::json::value());
    // The second text is the error's own wording and equals no text expected in the rows below. If
    // it reached the message, the comparison with the English table would fail.
    RequestError error(kind, QStringLiteral("name"), QStringLiteral("the client's own words, for the log"),
                       response, socketError);
    // 32 << 20 is 33,554,432 bytes. The row "answer too large" expects the number 32 in its text,
    // so the message has to count the limit in units of 1,048,576 bytes. The limit is set for all
    // kinds, but only that row passes a number to compare.
    error.answerLimit = qint64(32) << 20;
    return ApiExceptions::fromRequestError(error).message;
}

// A failure's message as the client makes it, and the key whose text it is.
struct Kind {
    Kind(const char *name, QString message, Text text, QString argument = {})
        : name(name), message(std::move(message)), text(text), argument(std::move(argument))
    {
    }
    // Only the pointer is kept, so the characters must outlive the Kind; the string literals used
    // here do.
    const char *name;
    QString message;
    // A pointer to the getter instead of a finished text, so that one row can be read from the
    // English, German and Arabic tables alike.
    Text text;
    // The number the text takes, where it takes one.
    QString argument;
};

// The messages are taken from the client's functions and constants, not typed in here, so a
// wording changed in the client but not in the English table (or the other way round) makes its
// row fail. A new failure text needs a row here to be covered.
QList<Kind> failureKinds()
{
    using Request = RequestError::Kind;
    using Box = boxstore::BoxError;
    // BadResponse is split by status, and 418 stands for a status without a text of its own, which
    // falls back to the general one. The words given to JsonError, invalid_argument and BoxError
    // ("No room", "Bad frame") must not show: for a BoxError the kind alone picks the text, so
    // diskFull, damaged and unreadable lead to three different ones.
    return {
        {"connection time-out", requestFailure(Request::ConnectionTimeout),
         &AppLocalizations::connectionTimeout},
        {"send time-out", requestFailure(Request::SendTimeout), &AppLocalizations::sendTimeout},
        {"receive time-out", requestFailure(Request::ReceiveTimeout), &AppLocalizations::receiveTimeout},
        {"bad certificate", requestFailure(Request::BadCertificate), &AppLocalizations::badCertificate},
        {"status 400", requestFailure(Request::BadResponse, 400), &AppLocalizations::badRequest},
        {"status 401", requestFailure(Request::BadResponse, 401), &AppLocalizations::unauthorized},
        {"status 403", requestFailure(Request::BadResponse, 403), &AppLocalizations::forbidden},
        {"status 404", requestFailure(Request::BadResponse, 404), &AppLocalizations::notFound},
        {"status 500", requestFailure(Request::BadResponse, 500), &AppLocalizations::internalServerError},
        {"status 502", requestFailure(Request::BadResponse, 502), &AppLocalizations::badGateway},
        {"another status", requestFailure(Request::BadResponse, 418),
         &AppLocalizations::oopsSomethingWentWrong},
        {"answer too large", requestFailure(Request::AnswerTooLarge), &AppLocalizations::answerTooLarge,
         QStringLiteral("32")},
        {"cancelled", requestFailure(Request::Cancel), &AppLocalizations::requestCancelled},
        {"connection error", requestFailure(Request::ConnectionError), &AppLocalizations::connectionError},
        {"no internet", requestFailure(Request::Unknown, 0, true), &AppLocalizations::noInternet},
        {"unknown", requestFailure(Request::Unknown), &AppLocalizations::somethingWentWrongUnknown},
        {"answer not readable", load_status::messageOf(record::JsonError("Record: \"id\" is missing")),
         &AppLocalizations::serverAnswerUnreadable},
        {"answer of the wrong type", BaseRepository::messageOf(std::invalid_argument("not an object")),
         &AppLocalizations::serverAnswerUnreadable},
        {"disk full", BaseRepository::messageOf(Box(QStringLiteral("No room"), Box::Kind::diskFull)),
         &AppLocalizations::diskFullNewDataNotStored},
        {"stored copy damaged", load_status::messageOf(Box(QStringLiteral("Bad frame"), Box::Kind::damaged)),
         &AppLocalizations::storedCopyNotRead},
        {"stored data of a newer version",
         BaseRepository::messageOf(Box(QStringLiteral("Newer"), Box::Kind::unreadable)),
         &AppLocalizations::storedDataNotOpened},
        {"invalid host", ServerRepository::kInvalidHost, &AppLocalizations::invalidHost},
        {"server set-up refused", ServerRepository::kInternalError, &AppLocalizations::internalError},
        {"not an operations server", ServerRepository::kNotAServer, &AppLocalizations::notAnOperationsServer},
        {"not authorized", ServerController::kNotAuthorized, &AppLocalizations::notAuthorizedToUseApp},
        {"answer without a message", LogoutResponseModel().message,
         &AppLocalizations::internalErrorNoMessage},
        {"status false", load_status::kStatusFailed, &AppLocalizations::statusFailed},
        {"no alert", LoadFullNotificationAlertController::kNoAlert, &AppLocalizations::alertNotFound},
        {"no chart", LoadFullNotificationAlertController::kNoChart, &AppLocalizations::alertHasNoChart},
        {"invalid alert id", MonthlyPowerUsageController::kInvalidAlertId,
         &AppLocalizations::invalidNotificationAlertId},
        {"empty field", BaseController::emptyValidate(QString()).value_or(QString()),
         &AppLocalizations::fieldMustBeFilled},
        {"invalid e-mail", LoginController::kInvalidEmail, &AppLocalizations::invalidEmailAddress},
        {"code not sent", LoginController::kOtpTemporaryIssue, &AppLocalizations::otpTemporaryIssue},
        {"passwords differ", SetPasswordController::kPasswordMismatch,
         &AppLocalizations::passwordDidNotMatch},
        {"ticket saved title", TicketFormController::kSuccessTitle, &AppLocalizations::successed},
        {"password changed title", SetPasswordController::kSuccessTitle, &AppLocalizations::successedTitle},
    };
}

QString textIn(const AppLocalizations &texts, const Kind &kind)
{
    // The pointer names the getter and the table passed in decides the language.
    const QString text = (texts.*kind.text)();
    // arg() is called only for a row with a number, as QString::arg warns when a text has no place
    // marker left to fill. For "answer too large" it puts "32" in the marker's place.
    return kind.argument.isEmpty() ? text : text.arg(kind.argument);
}

} // namespace

// Makes the getter pointer known to Qt's meta-type system, which carries the values of the test
// columns. The macro must stand outside any namespace, hence its place after the anonymous one has
// closed.
Q_DECLARE_METATYPE(Text)

class FailureTextsTest : public testsupport::TestCase {
    Q_OBJECT

private slots:
    void eachFailureReadsInTheInterfaceLanguage_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<Text>("text");
        QTest::addColumn<QString>("argument");
        // The values are streamed in the order in which the columns were added: message, text,
        // argument.
        for (const Kind &kind : failureKinds())
            QTest::newRow(kind.name) << kind.message << kind.text << kind.argument;
    }

    // Follows one message through a label: first checked as English, then shown under a German
    // scope, then under the same scope switched to Arabic. The label gets the message once, in
    // English, and the rest is up to the scope.
    void eachFailureReadsInTheInterfaceLanguage()
    {
        QFETCH(QString, message);
        QFETCH(Text, text);
        QFETCH(QString, argument);
        // Puts the fetched columns back into a Kind so that textIn can be used; the name plays no
        // part there and stays empty.
        const Kind kind{"", message, text, argument};
        // The client makes it as the English table writes it.
        QCOMPARE(message, textIn(*table(QLocale::English), kind));
        QWidget window;
        new QVBoxLayout(&window);
        // Installed before the label is made, so the label finds the German scope from the start.
        // Being declared after the window, the scope is also destroyed before it.
        std::unique_ptr<l10n::LocalizationScope> scope(
            l10n::LocalizationScope::install(&window, QLocale(QLocale::German)));
        auto *label = new MessageLabel(QString(), &window);
        window.layout()->addWidget(label);
        label->setMessage(message);
        window.show();
        const QString german = textIn(*table(QLocale::German), kind);
        // Without this check a text that German writes like English would let the label pass
        // without translating anything.
        QVERIFY(german != message);
        QCOMPARE(label->text(), german);
        // The lookup gets only the finished English message, not the key or the number. For
        // "answer too large" it therefore has to recognise the text with 32 already filled in and
        // carry the 32 over into the German one.
        QCOMPARE(translatedKnownText(*table(QLocale::German), message), german);
        // No second setMessage follows, so the label must find the Arabic text from what it has
        // kept. The comparison below is repeated until it holds or times out, which leaves room
        // for a change that arrives through the event loop.
        scope->setLocale(QLocale(QLocale::Arabic));
        QTRY_COMPARE(label->text(), textIn(*table(QLocale::Arabic), kind));
        QCOMPARE(translatedKnownText(*table(QLocale::Arabic), message),
                 textIn(*table(QLocale::Arabic), kind));
    }

    // The reasons of the file system that start-up names: the common ones
    // in the user's words, by the system's words for their error numbers;
    // any other quoted after a sentence of the table, never standing in for it.
    void systemReasonsReadInTheUsersWords_data()
    {
        QTest::addColumn<QString>("reason");
        QTest::addColumn<Text>("text");
        // Several numbers may share a text: EACCES and EPERM have different system words but both
        // read as a missing permission, and so do ENOSPC and EDQUOT as a full disk.
        const struct {
            int number;
            Text text;
        } errors[] = {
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
        for (const auto &error : errors) {
            // The words are asked of the C library at run time, since they differ between systems.
            // fromLocal8Bit copies them at once, which matters because a later strerror call may
            // overwrite its buffer.
            const QString reason = QString::fromLocal8Bit(std::strerror(error.number));
            QTest::newRow(qPrintable(reason)) << reason << error.text;
        }
        // Qt words this reason itself, so no error number leads to it and it has to be recognised
        // by its text.
        QTest::newRow("Qt's folder to open")
            << QStringLiteral("file to open is a directory") << Text(&AppLocalizations::systemReasonIsFolder);
        // A null reason must still give a full text, not an empty one.
        QTest::newRow("none given") << QString() << Text(&AppLocalizations::systemReasonUnknown);
    }

    void systemReasonsReadInTheUsersWords()
    {
        QFETCH(QString, reason);
        QFETCH(Text, text);
        for (const QLocale::Language language : {QLocale::German, QLocale::Arabic}) {
            const auto texts = table(language);
            // systemReason is handed its table directly, so no window or scope is needed. In
            // `(*texts.*text)()` the table is dereferenced first, then the getter is picked from
            // it.
            QCOMPARE(StartUp::systemReason(*texts, reason), (*texts.*text)());
        }
    }

    void anotherSystemReasonFollowsASentenceOfTheTable()
    {
        // EBADMSG is not among the numbers of the rows above, so its words have no text of their
        // own and must take the quoting path.
        const QString reason = QString::fromLocal8Bit(std::strerror(EBADMSG));
        for (const QLocale::Language language : {QLocale::German, QLocale::Arabic}) {
            const auto texts = table(language);
            const QString shown = StartUp::systemReason(*texts, reason);
            const QString sentence = texts->systemReasonReported();
            const qsizetype at = sentence.indexOf(QLatin1String("%1"));
            // A missing marker gives -1. A marker at 0 would leave an empty beginning, which every
            // text starts with, and the next check would prove nothing.
            QVERIFY(at > 0);
            QVERIFY2(shown.startsWith(sentence.left(at)), qPrintable(shown));
            QVERIFY2(shown.contains(reason), qPrintable(shown));
            // The quote needs real words around it: for an 11-character reason such as "Bad
            // message" the shown text must have at least 17 characters.
            QVERIFY(shown.size() > reason.size() + 5);
        }
    }
};

// Starts a QApplication, which the widgets of the label test need.
QTEST_MAIN(FailureTextsTest)
#include "test_failure_texts.moc"
