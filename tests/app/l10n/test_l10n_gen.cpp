// The table generator refuses sources that would give a table with a missing,
// extra, empty or padded text, a count's text without a form its language's
// plural rules use, or placeholders other than the reference's, so such a
// mistake fails the build.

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
    // Resolved from the test program's own folder, so the working directory does not matter, but
    // the place of the two programs relative to each other in the build tree does.
    return QDir(QCoreApplication::applicationDirPath())
        .filePath(QStringLiteral("../tools/l10n_gen/brevalo-l10n-gen"));
}

// A failed QVERIFY leaves only this helper, not the test that called it; the failure is recorded
// all the same. The file is closed when the function returns, so its content is written out before
// the generator starts.
void writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

struct Run {
    // Stays -1 when the generator gave no result. That is neither the 0 of a success nor the 1 of
    // a refusal, so tests of both sorts fail on it.
    int exitCode = -1;
    QString errors;
};

Run runGenerator(const QString &sourceDir, const QString &outDir)
{
    QProcess process;
    // The arguments go to the program as a list, without a shell, so temporary paths with blanks
    // in them stay whole.
    process.start(generatorPath(),
                  {sourceDir, outDir, QStringLiteral("en"), QStringLiteral("de"), QStringLiteral("en")});
    // False if the program could not be started or is still running after 30 seconds. The QProcess
    // destructor then ends a program that hangs.
    if (!process.waitForFinished(30000))
        return {};
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardError())};
}

} // namespace

// Each test writes its sources to a temporary folder of its own and has a fresh output folder, so
// no generated file of one test can satisfy the checks of another.
class L10nGenTest : public testsupport::TestCase {
    Q_OBJECT

private slots:
    // Runs before the tests, and QtTest skips them if it fails, so a missing generator shows up
    // once with its path and not as a row of odd exit codes.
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
        // The list follows neither the order of keys nor a set: the text is compared literally,
        // with "de" before "en".
        QVERIFY(declarations.contains("kAppLocalizationsLanguages = {\"de\", \"en\"}"));
        QFile german(out.filePath("app/l10n/app_localizations_de.cpp"));
        QVERIFY(german.open(QIODevice::ReadOnly));
        const QByteArray generated = german.readAll();
        QVERIFY(generated.contains("QString AppLocalizationsDe::delete_() const"));
        // The quotes come out of the JSON unescaped and must be escaped anew, or they would end
        // the generated string literal early.
        QVERIFY(generated.contains("QStringLiteral(\"Sag \\\"hallo\\\"\")"));
        // Compared byte by byte, so the umlaut must be in the generated source as UTF-8 and not as
        // an escape.
        QVERIFY(generated.contains("Löschen"));
    }

    // Each row spoils the German file in one way, against an English file with the keys title and
    // delete. The message column holds only a part of the expected error, as the test looks for it
    // anywhere in the error output.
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
        // Many JSON parsers quietly keep one of two equal keys, so the generator has to notice the
        // second one itself.
        QTest::newRow("duplicate key")
            << QByteArray("{\"title\": \"A\", \"title\": \"B\", \"delete\": \"L\"}")
            << "appears more than once";
        // "two words" is also missing from the English file, yet the error about the identifier
        // has to be among those reported.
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
        // Exactly 1, not merely other than 0, so a generator that never ran cannot pass for one
        // that refused the file.
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.errors.contains(message), qPrintable(run.errors));
        // The English file is in order, but even so no header may be written once the German one
        // is refused.
        QVERIFY(!QFile::exists(out.filePath("app/l10n/app_localizations.h")));
    }

    // A count's text: one getter that takes the count, and the forms of the
    // language's own plural rules.
    void generatesCountTexts()
    {
        QTemporaryDir source, out;
        writeFile(source.filePath("en.json"),
                  "{\"hoursAgo\": {\"one\": \"%n hour ago\", \"other\": \"%n hours ago\"}}");
        writeFile(source.filePath("de.json"),
                  "{\"hoursAgo\": {\"one\": \"vor %n Stunde\", \"other\": \"vor %n Stunden\"}}");
        const Run run = runGenerator(source.path(), out.path());
        QCOMPARE(run.exitCode, 0);
        QFile header(out.filePath("app/l10n/app_localizations.h"));
        QVERIFY(header.open(QIODevice::ReadOnly));
        QVERIFY(header.readAll().contains("virtual QString hoursAgo(const l10n::Count &count) const = 0;"));
        QFile german(out.filePath("app/l10n/app_localizations_de.cpp"));
        QVERIFY(german.open(QIODevice::ReadOnly));
        const QByteArray generated = german.readAll();
        // Compares the layout too, so a change to the generator's line breaks or indentation fails
        // here. The %n stays in the generated text, because the count is known only at run time.
        QVERIFY2(
            generated.contains("l10n::pluralText(count, \"de\", {\n        .one = QStringLiteral(\"vor %n "
                               "Stunde\"),\n        .other = QStringLiteral(\"vor %n Stunden\")});"),
            generated.constData());
        QFile keys(out.filePath("app/l10n/app_localizations_keys.cpp"));
        QVERIFY(keys.open(QIODevice::ReadOnly));
        QVERIFY(keys.readAll().contains("{\"hoursAgo\", &AppLocalizations::hoursAgo},"));
    }

    // The English title is "Title %1". Most rows write the German title without %1 and so hold a
    // second mistake besides the one they are named for; the generator must report the expected
    // error even then.
    void rejectsBadCountTexts_data()
    {
        QTest::addColumn<QByteArray>("german");
        QTest::addColumn<QString>("message");
        QTest::newRow("missing form")
            << QByteArray("{\"hours\": {\"other\": \"%n Stunden\"}, \"title\": \"T\"}")
            << "lacks the form \"one\"";
        // "few" is a real plural category, but German uses just "one" and "other". The next row's
        // "lots" is no category in any language, hence the different error.
        QTest::newRow("form German never uses")
            << QByteArray(
                   "{\"hours\": {\"one\": \"%n\", \"few\": \"%n\", \"other\": \"%n\"}, \"title\": \"T\"}")
            << "the plural rules of de never choose";
        QTest::newRow("no category")
            << QByteArray(
                   "{\"hours\": {\"one\": \"%n\", \"lots\": \"%n\", \"other\": \"%n\"}, \"title\": \"T\"}")
            << "no plural category";
        QTest::newRow("plain for a count") << QByteArray("{\"hours\": \"Stunden\", \"title\": \"T\"}")
                                           << "a count's text in one file and a plain text in the other";
        // A plain text's getter takes no count, so nothing could ever fill a %n in it.
        QTest::newRow("count in a plain text")
            << QByteArray("{\"hours\": {\"one\": \"%n\", \"other\": \"%n\"}, \"title\": \"%n T\"}")
            << "which only the forms of a count's text may hold";
        QTest::newRow("placeholder lost")
            << QByteArray("{\"hours\": {\"one\": \"%n\", \"other\": \"%n\"}, \"title\": \"T\"}")
            << "title: its placeholders differ";
        // The search for repeated keys has to reach into the object of forms as well, not only the
        // top level.
        QTest::newRow("form twice")
            << QByteArray(
                   "{\"hours\": {\"one\": \"%n\", \"one\": \"%n\", \"other\": \"%n\"}, \"title\": \"T %1\"}")
            << "key \"one\" appears more than once";
        QTest::newRow("empty form")
            << QByteArray("{\"hours\": {\"one\": \"\", \"other\": \"%n\"}, \"title\": \"T %1\"}")
            << "the text of \"hours.one\" is empty";
    }
    void rejectsBadCountTexts()
    {
        QFETCH(QByteArray, german);
        QFETCH(QString, message);
        QTemporaryDir source, out;
        writeFile(source.filePath("en.json"),
                  "{\"hours\": {\"one\": \"%n hour\", \"other\": \"%n hours\"}, \"title\": \"Title %1\"}");
        writeFile(source.filePath("de.json"), german);
        const Run run = runGenerator(source.path(), out.path());
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.errors.contains(message), qPrintable(run.errors));
    }

    // The generator is asked for German too, but only the English file exists; a language without
    // its file must be an error and not be left out.
    void missingSourceFileFails()
    {
        QTemporaryDir source, out;
        writeFile(source.filePath("en.json"), "{\"title\": \"Title\"}");
        const Run run = runGenerator(source.path(), out.path());
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.errors.contains("cannot read"), qPrintable(run.errors));
    }
};

// Starts a QCoreApplication only: applicationDirPath needs an application object, but nothing here
// needs a display.
QTEST_GUILESS_MAIN(L10nGenTest)
#include "test_l10n_gen.moc"
