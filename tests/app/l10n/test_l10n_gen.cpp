// The table generator refuses sources that would give a table with a missing,
// extra, empty or padded text, so such a mistake fails the build.

#include "support/test_case.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

QString generatorPath()
{
    return QDir(QCoreApplication::applicationDirPath())
        .filePath(QStringLiteral("../tools/l10n_gen/brevalo-l10n-gen"));
}

void writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

struct Run {
    int exitCode = -1;
    QString errors;
};

Run runGenerator(const QString &sourceDir, const QString &outDir)
{
    QProcess process;
    process.start(generatorPath(),
                  {sourceDir, outDir, QStringLiteral("en"), QStringLiteral("de"), QStringLiteral("en")});
    if (!process.waitForFinished(30000))
        return {};
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardError())};
}

} // namespace

class L10nGenTest : public testsupport::TestCase {
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY2(QFile::exists(generatorPath()), qPrintable(generatorPath())); }

    void generatesTables()
    {
        QTemporaryDir source, out;
        writeFile(source.filePath("en.json"),
                  "{\"delete\": \"Delete\", \"title\": \"Say \\\"hi\\\" \\\\ now\"}");
        writeFile(source.filePath("de.json"), "{\"title\": \"Sag \\\"hallo\\\"\", \"delete\": \"Löschen\"}");
        const Run run = runGenerator(source.path(), out.path());
        QCOMPARE(run.exitCode, 0);
        QFile header(out.filePath("app/l10n/app_localizations.h"));
        QVERIFY(header.open(QIODevice::ReadOnly));
        const QByteArray declarations = header.readAll();
        // A key that is a C++ keyword gets a trailing underscore; the English text documents each getter.
        QVERIFY(declarations.contains("virtual QString delete_() const = 0;"));
        QVERIFY(declarations.contains("/// Delete\n"));
        QVERIFY(declarations.contains("kAppLocalizationsLanguages = {\"de\", \"en\"}"));
        QFile german(out.filePath("app/l10n/app_localizations_de.cpp"));
        QVERIFY(german.open(QIODevice::ReadOnly));
        const QByteArray generated = german.readAll();
        QVERIFY(generated.contains("QString AppLocalizationsDe::delete_() const"));
        QVERIFY(generated.contains("QStringLiteral(\"Sag \\\"hallo\\\"\")"));
        QVERIFY(generated.contains("Löschen"));
    }

    void rejectsBadSources_data()
    {
        QTest::addColumn<QByteArray>("german");
        QTest::addColumn<QString>("message");
        QTest::newRow("missing key") << QByteArray("{\"title\": \"Titel\"}") << "missing key: delete";
        QTest::newRow("extra key") << QByteArray("{\"title\": \"T\", \"delete\": \"L\", \"extra\": \"X\"}")
                                   << "unknown key: extra";
        QTest::newRow("empty text") << QByteArray("{\"title\": \"\", \"delete\": \"L\"}") << "is empty";
        QTest::newRow("padded text") << QByteArray("{\"title\": \"Titel \", \"delete\": \"L\"}")
                                     << "starts or ends with a blank";
        QTest::newRow("not a text") << QByteArray("{\"title\": 3, \"delete\": \"L\"}") << "is not a text";
        QTest::newRow("duplicate key")
            << QByteArray("{\"title\": \"A\", \"title\": \"B\", \"delete\": \"L\"}")
            << "appears more than once";
        QTest::newRow("bad key") << QByteArray("{\"title\": \"A\", \"delete\": \"L\", \"two words\": \"X\"}")
                                 << "is not a valid identifier";
        QTest::newRow("broken JSON") << QByteArray("{\"title\": \"A\", ") << "not valid JSON";
        QTest::newRow("not an object") << QByteArray("[\"A\"]") << "one JSON object";
    }

    void rejectsBadSources()
    {
        QFETCH(QByteArray, german);
        QFETCH(QString, message);
        QTemporaryDir source, out;
        writeFile(source.filePath("en.json"), "{\"title\": \"Title\", \"delete\": \"Delete\"}");
        writeFile(source.filePath("de.json"), german);
        const Run run = runGenerator(source.path(), out.path());
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.errors.contains(message), qPrintable(run.errors));
        QVERIFY(!QFile::exists(out.filePath("app/l10n/app_localizations.h")));
    }

    void missingSourceFileFails()
    {
        QTemporaryDir source, out;
        writeFile(source.filePath("en.json"), "{\"title\": \"Title\"}");
        const Run run = runGenerator(source.path(), out.path());
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.errors.contains("cannot read"), qPrintable(run.errors));
    }
};

QTEST_GUILESS_MAIN(L10nGenTest)
#include "test_l10n_gen.moc"
