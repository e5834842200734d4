/*
 * Checks the JSON side of signing in: what the request bodies serialize to, how the answers are
 * read back, and how a typed code is compared with the number the server sent. Cases either fill a
 * model directly or pass literal JSON through parse() into one of the fromJson functions, so the
 * test bodies send nothing over the network. A slot whose name ends in _data fills the rows that
 * the slot of the same name then reads with QFETCH, one run per row.
 */
#include "app/data/model/userauth/login_model.h"
#include "app/data/model/userauth/login_post_model.h"
#include "app/data/record/json_codec.h"
#include "support/test_case.h"

#include <QTest>

#include <boost/json/parse.hpp>
#include <boost/json/serialize.hpp>

namespace {

// Accepts only text whose top level is a JSON object. The rows that expect a JsonError therefore
// have to be well-formed objects, or the failure would come from here and not from the model.
boost::json::object parse(const char *text)
{
    return boost::json::parse(text).as_object();
}

} // namespace

class LoginModelsTest : public testsupport::TestCase {
    Q_OBJECT
private slots:
    void postBodiesKeepKeyOrder()
    {
        LoginPostModel login;
        login.username = QStringLiteral("Ops@Example.com");
        login.password = QStringLiteral(" p\"w ");
        // Compared as text, because two JSON objects with the same keys in another order are equal
        // to Boost.JSON. The password keeps its outer spaces, and its quote is written as \".
        const QString expected =
            QStringLiteral("{\"username\":\"Ops@Example.com\",\"password\":\" p\\\"w \",\"app_type\":1,"
                           "\"app_name\":\"brevalo\"}");
        QCOMPARE(QString::fromStdString(boost::json::serialize(login.toJson())), expected);
        login.wipe();
        QVERIFY(login.password.isEmpty());

        // The braces fill the members by position: 4 comes out as user_id and 77 as user_login_id,
        // so swapped members would show in the text below.
        OTPLoginPostModel otp{QStringLiteral("ops@example.com"), 4, 77};
        const QString expectedOtp =
            QStringLiteral(R"({"username":"ops@example.com","user_id":4,"user_login_id":77})");
        QCOMPARE(QString::fromStdString(boost::json::serialize(otp.toJson())), expectedOtp);
    }

    void statusOnlyReadsTwoKeys()
    {
        // Reads an answer that has no user_privilege, which fromJson refuses; a failed sign-in can
        // carry no more than these two keys.
        const LoginModel model =
            LoginModel::fromJsonStatus(parse(R"({"status":false,"message":"No such user"})"));
        QCOMPARE(model.status, false);
        QCOMPARE(model.message, QStringLiteral("No such user"));
        // The string "no" is not converted to a bool; a wrong type is an error and not a silent
        // false.
        QVERIFY_THROWS_EXCEPTION(record::JsonError,
                                 LoginModel::fromJsonStatus(parse(R"({"status":"no","message":""})")));
    }

    void fullAnswerWithDefaults()
    {
        // The user id, the number format and the two-factor flag are left out and the name is
        // null, so the checks see the defaults 0, 1, false and an empty string.
        const LoginModel model = LoginModel::fromJson(parse(
            R"({"status":true,"message":"ok","profile_image":"","language_id":3,"access_token":"tok",)"
            R"("token_expire_at":"2027","user_timezone":-60,"user_login_id":8,"name":null,)"
            R"("user_privilege":[{"id":3,"name":"Tickets","enable":false,"main_screen":{"edit":true,"view":null}}]})"));
        QCOMPARE(model.name, QString());
        QCOMPARE(model.userId, 0);
        QCOMPARE(model.numberFormat, 1);
        QCOMPARE(model.isTwoFactorAuth, false);
        QCOMPARE(model.userTimezone, -60);
        QCOMPARE(model.userPrivileges.size(), 1);
        // Three forms of a right: true is kept, null reads as false, and a key that is left out
        // reads as false too.
        QCOMPARE(model.userPrivileges[0].mainScreen.edit, true);
        QCOMPARE(model.userPrivileges[0].mainScreen.view, false);
        QCOMPARE(model.userPrivileges[0].mainScreen.addNew, false);
    }

    void unreadableAnswers_data()
    {
        QTest::addColumn<QByteArray>("json");
        // Holds no braces, so that each row can append its own ending and close the object itself.
        const QByteArray base =
            R"("status":true,"message":"ok","profile_image":"","language_id":1,)"
            R"("access_token":"t","token_expire_at":"","user_timezone":0,"user_login_id":1)";
        QTest::newRow("privileges missing") << "{" + base + "}";
        QTest::newRow("privileges not a list") << "{" + base + R"(,"user_privilege":{}})";
        // A missing user_id has a default, but one that is present with the wrong type is still
        // refused.
        QTest::newRow("wrong optional type") << "{" + base + R"(,"user_privilege":[],"user_id":"1"})";
        QTest::newRow("privilege name missing")
            << "{" + base + R"(,"user_privilege":[{"id":3,"enable":true,"main_screen":{}}]})";
        // The search text must match the one in base exactly, or the row would keep its valid
        // token and no longer test a null.
        QByteArray tokenNull = "{" + base + R"(,"user_privilege":[]})";
        tokenNull.replace(R"("access_token":"t")", R"("access_token":null)");
        QTest::newRow("token null") << tokenNull;
    }
    void unreadableAnswers()
    {
        QFETCH(QByteArray, json);
        QVERIFY_THROWS_EXCEPTION(record::JsonError, LoginModel::fromJson(parse(json.constData())));
    }

    void otpAnswerDefaults()
    {
        const OTPLoginModel model = OTPLoginModel::fromJson(parse(R"({"status":true,"message":"sent"})"));
        QCOMPARE(model.otp, std::nullopt);
        QCOMPARE(model.otpTimer, 120);
        QCOMPARE(model.otpType, 0);
        QCOMPARE(model.otpRefNumber, QString());
        // Without a code from the server nothing matches, not even the zeros that a default number
        // would be padded to.
        QVERIFY(!model.accepts(QStringLiteral("000000")));
        QVERIFY_THROWS_EXCEPTION(record::JsonError,
                                 OTPLoginModel::fromJson(parse(R"({"status":true})")));
    }

    void codeComparison_data()
    {
        QTest::addColumn<int>("otp");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<bool>("accepted");
        // The number has lost its leading zeros, so the entry is held against the six-digit form:
        // 42517 accepts "042517" but not "42517", and 0 accepts "000000". A seven-digit number is
        // not cut to its last six digits, and a negative one does not match through its absolute
        // value.
        QTest::newRow("six digits") << 482913 << "482913" << true;
        QTest::newRow("other digits") << 482913 << "482914" << false;
        QTest::newRow("leading zero") << 42517 << "042517" << true;
        QTest::newRow("leading zero left out") << 42517 << "42517" << false;
        QTest::newRow("all zeros") << 0 << "000000" << true;
        QTest::newRow("seven digits") << 1234567 << "234567" << false;
        QTest::newRow("negative") << -12345 << "012345" << false;
    }
    void codeComparison()
    {
        QFETCH(int, otp);
        QFETCH(QString, entry);
        QFETCH(bool, accepted);
        OTPLoginModel model;
        model.otp = otp;
        QCOMPARE(model.accepts(entry), accepted);
    }
};

QTEST_MAIN(LoginModelsTest)
#include "test_login_models.moc"
