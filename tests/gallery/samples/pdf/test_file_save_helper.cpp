/*
 * Checks the helper's coroutine saves against a sandbox that is new for each test and each data
 * row. A save goes through run() and capture(), which turn a FileSaveError into text, so a test
 * looks at one string: empty for success, the message for failure. The tests then compare the
 * files on disk and the paths the recording launcher was given.
 */
#include "../file_save_sandbox.h"

#include "gallery/samples/pdf/helper/save_file_mobile.h"
#include "support/test_case.h"

#include <QCoroTask>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// A file that cannot be opened reads as empty, so only a comparison with non-empty bytes also
// proves that the file exists.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Only a FileSaveError ends up in error. Another kind of exception leaves done false, and run()
// then reports a time-out.
QCoro::Task<> capture(QCoro::Task<> task, QString &error, bool &done)
{
    try {
        co_await std::move(task);
    } catch (const FileSaveError &failure) {
        error = QString::fromUtf8(failure.what());
    }
    done = true;
}

// Runs the save to its end; gives the error message, empty on success.
// (QCoro::waitFor would never return for a task that throws after it suspended.)
QString run(QCoro::Task<> task)
{
    QString error;
    bool done = false;
    // The returned task can be dropped: a QCoro task starts at the call and goes on by itself,
    // resumed from the event loop that qWaitFor runs.
    capture(std::move(task), error, done);
    if (!QTest::qWaitFor([&] { return done; }, 10000))
        return QStringLiteral("timed out");
    return error;
}

} // namespace

class TestFileSaveHelper : public testsupport::TestCase {
    Q_OBJECT
private slots:
    void init() { _sandbox = std::make_unique<FileSaveSandbox>(); }
    void cleanup()
    {
        // Takes the launcher and the folder locator back from the helper and deletes the temporary
        // folder, so the next test starts with nothing saved or recorded.
        _sandbox.reset();
        TestCase::cleanup();
    }

    void savingOneNameTwiceKeepsTheSecondBytes()
    {
        const QString support = QDir(_sandbox->root()).filePath("support");
        // Both started before either ends: the writes still land in call order.
        auto first =
            FileSaveHelper::saveAndLaunchFile(QByteArray(200000, 'a'), QStringLiteral("Invoice.pdf"));
        auto second = FileSaveHelper::saveAndLaunchFile(QByteArray("second"), QStringLiteral("Invoice.pdf"));
        QCOMPARE(run(std::move(first)), QString());
        QCOMPARE(run(std::move(second)), QString());
        // One entry means the second save replaced the first instead of adding a renamed copy.
        // Reading back just the 6 bytes of "second" shows that no tail of the 200000 is left.
        QCOMPARE(QDir(support).entryList(QDir::Files), QStringList({"Invoice.pdf"}));
        QCOMPARE(readAll(QDir(support).filePath("Invoice.pdf")), QByteArray("second"));
        QCOMPARE(_sandbox->launcher->opened.size(), 2);
    }

    void theLauncherGetsTheExactPath_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::newRow("spaces") << "Course completion certificate.pdf";
        QTest::newRow("ampersand") << "Q&A report.pdf";
        QTest::newRow("quotes") << "the \"final\" 'copy'.pdf";
        QTest::newRow("shell characters") << "a;b|c$(d)`e`.pdf";
        QTest::newRow("arabic") << "تقرير.pdf";
    }
    void theLauncherGetsTheExactPath()
    {
        QFETCH(QString, fileName);
        QCOMPARE(run(FileSaveHelper::saveAndLaunchFile(QByteArray("%PDF-1.7"), fileName)), QString());
        // The "ampersand" row, for example, must be recorded as support/Q&A report.pdf below the
        // root, with no quoting or escaping added.
        const QString expected = QDir(_sandbox->root()).filePath("support/" + fileName);
        QCOMPARE(_sandbox->launcher->opened, QStringList({expected}));
        QCOMPARE(readAll(expected), QByteArray("%PDF-1.7"));
    }

    void anEmptyFileIsWrittenAndOpened()
    {
        QCOMPARE(run(FileSaveHelper::saveAndLaunchFile({}, QStringLiteral("empty.pdf"))), QString());
        const QString path = QDir(_sandbox->root()).filePath("support/empty.pdf");
        // readAll() would give the same empty bytes for a missing file, so existence and size are
        // checked directly.
        QVERIFY(QFile::exists(path));
        QCOMPARE(QFileInfo(path).size(), 0);
        QCOMPARE(_sandbox->launcher->opened.size(), 1);
    }

    void theDocumentsFolderIsUsedWhenAsked()
    {
        QString path;
        // The captures live in the lambda object and not in the coroutine, so save has to stay a
        // named variable that outlives run().
        auto save = [&]() -> QCoro::Task<> {
            path = co_await FileSaveHelper::saveFile(QByteArray("png"), QStringLiteral("chart.png"),
                                                     SaveFolder::Documents);
        };
        QCOMPARE(run(save()), QString());
        QCOMPARE(path, QDir(_sandbox->root()).filePath("documents/chart.png"));
        QCOMPARE(readAll(path), QByteArray("png"));
        QVERIFY(_sandbox->launcher->opened.isEmpty());
    }

    void aWriteFailureReportsAnErrorAndLaunchesNothing()
    {
        // The support folder's place is taken by a plain file.
        QFile blocker(QDir(_sandbox->root()).filePath("support"));
        // The sandbox only names the support path and creates no folder there, so a file can take
        // the name.
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        const QString error =
            run(FileSaveHelper::saveAndLaunchFile(QByteArray("x"), QStringLiteral("Invoice.pdf")));
        QVERIFY(error.contains(QStringLiteral("Invoice.pdf")));
        QVERIFY(_sandbox->launcher->opened.isEmpty());
    }

    void aNameThatIsNoPlainFileNameIsRefused_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::newRow("parent") << "../escape.pdf";
        QTest::newRow("sub-folder") << "a/b.pdf";
        QTest::newRow("backslash") << "a\\b.pdf";
        QTest::newRow("dot dot") << "..";
        QTest::newRow("empty") << "";
        QTest::newRow("absolute") << "/tmp/x.pdf";
    }
    void aNameThatIsNoPlainFileNameIsRefused()
    {
        QFETCH(QString, fileName);
        QVERIFY(!run(FileSaveHelper::saveAndLaunchFile(QByteArray("x"), fileName)).isEmpty());
        QVERIFY(_sandbox->launcher->opened.isEmpty());
        // From the support folder, "../escape.pdf" would land in the root and show up here. The
        // empty list also means that a refused name leaves no support folder behind.
        QCOMPARE(QDir(_sandbox->root()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
    }

    void aRefusingLauncherIsAnErrorButTheFileStays()
    {
        // The launcher still records the path before it answers false, so this changes only its
        // answer.
        _sandbox->launcher->refuse = true;
        const QString error =
            run(FileSaveHelper::saveAndLaunchFile(QByteArray("x"), QStringLiteral("Invoice.pdf")));
        QVERIFY(error.contains(QStringLiteral("could not be opened")));
        // The message says where the file is, so it can be found without a viewer.
        const QString folder = QDir::toNativeSeparators(QDir(_sandbox->root()).filePath("support"));
        QVERIFY2(error.contains(QStringLiteral("Invoice.pdf was saved in %1 ").arg(folder)),
                 qPrintable(error));
        QCOMPARE(readAll(QDir(_sandbox->root()).filePath("support/Invoice.pdf")), QByteArray("x"));
    }

private:
    std::unique_ptr<FileSaveSandbox> _sandbox;
};

// Supplies the application object whose events the waits in run() process.
QTEST_MAIN(TestFileSaveHelper)
#include "test_file_save_helper.moc"
