/*
 * Exercises the share service on real files in temporary folders, then the dialog the desktop
 * shows for a shared file. The file tests cover permissions, links, accepted names and clearing;
 * most use DesktopShareService directly, while the name and clearing tests go through
 * PlatformFakes and the global services. The dialog tests check that it opens on the active
 * window, previews pictures only and acts on its two buttons. Each test has a folder of its own,
 * so none depends on the order they run in.
 */
#include "platform/fake_services.h"
#include "platform/platform_services.h"
#include "platform/saved_to_dialog.h"
#include "platform/share_service.h"
#include "support/screenshot.h"
#include "support/test_case.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

namespace {

// The permission bits as the file system holds them.
int mode(const QString &path)
{
    // The mask drops the file type and keeps the permission and special bits: a regular file's
    // 0100600 becomes 0600. A path that can't be read gives -1, which equals no real mode. stat
    // follows links, so a link reports the mode of its target.
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? int(info.st_mode & 07777) : -1;
}

QByteArray readAll(const QString &path)
{
    // A file that can't be opened reads as empty, so a comparison with non-empty bytes also proves
    // that the file is there.
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class ShareServiceTest : public testsupport::TestCase {
    Q_OBJECT
private slots:
    // The texts read here are the English ones, whatever language the machine runs in.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    // Writing the same name twice must leave one file with the new content, still readable by its
    // owner alone. The folder is listed as well, so a temporary or numbered copy left beside it
    // would show.
    void fileIsUserOnlyAndReplacedByItsFixedName()
    {
        QTemporaryDir dir;
        platform::DesktopShareService share(dir.filePath(QStringLiteral("cache/share")));
        const QString first = share.writeFile(QStringLiteral("brevalo_chart.png"), "first");
        QCOMPARE(first, dir.filePath(QStringLiteral("cache/share/brevalo_chart.png")));
        QCOMPARE(mode(first), 0600);
        QCOMPARE(mode(share.folder()), 0700);

        const QString second = share.writeFile(QStringLiteral("brevalo_chart.png"), "second");
        QCOMPARE(second, first);
        QCOMPARE(readAll(first), QByteArray("second"));
        QCOMPARE(QDir(share.folder()).entryList(QDir::Files), QStringList{"brevalo_chart.png"});
        QCOMPARE(mode(first), 0600);
    }

    void linkLeftInTheFolderIsReplacedNotFollowed()
    {
        QTemporaryDir dir;
        platform::DesktopShareService share(dir.filePath(QStringLiteral("share")));
        const QString outside = dir.filePath(QStringLiteral("outside.txt"));
        QFile(outside).open(QIODevice::WriteOnly);
        // The link sits under the very name that is written next and points to an empty file
        // outside. If the write went through it, the bytes would land in outside.txt.
        QVERIFY(QFile::link(outside, QDir(share.folder()).filePath(QStringLiteral("brevalo_pdf.pdf"))));
        const QString path = share.writeFile(QStringLiteral("brevalo_pdf.pdf"), "%PDF-");
        QVERIFY(!path.isEmpty());
        QCOMPARE(readAll(outside), QByteArray());
        QCOMPARE(readAll(path), QByteArray("%PDF-"));
    }

    // The share folder's name a link to a folder elsewhere (the user put the
    // cache there): the files go there, and that folder keeps its mode.
    void aLinkedFolderKeepsItsMode()
    {
        QTemporaryDir dir;
        const QString elsewhere = dir.filePath(QStringLiteral("elsewhere"));
        QVERIFY(QDir().mkpath(elsewhere));
        // The mode is set explicitly because the one mkpath gives depends on the umask. 0755
        // differs from the 0700 that the service's own folder has, so any tightening would be
        // noticed.
        QCOMPARE(::chmod(QFile::encodeName(elsewhere).constData(), 0755), 0);
        QVERIFY(QFile::link(elsewhere, dir.filePath(QStringLiteral("share"))));
        platform::DesktopShareService share(dir.filePath(QStringLiteral("share")));
        QVERIFY(!share.writeFile(QStringLiteral("brevalo_chart.png"), "chart").isEmpty());
        QCOMPARE(readAll(elsewhere + QStringLiteral("/brevalo_chart.png")), QByteArray("chart"));
        QCOMPARE(mode(elsewhere), 0755);
    }

    void onlyPlainNamesAreWritten_data()
    {
        // Accepted names are plain ASCII file names. The refused rows cover path parts in both
        // slash styles, a leading dot, a space, letters outside Latin and the empty name.
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("fixed name") << "brevalo_image1.png" << true;
        QTest::newRow("dash") << "a-b.pdf" << true;
        QTest::newRow("parent") << ".." << false;
        QTest::newRow("hidden") << ".bashrc" << false;
        QTest::newRow("relative path") << "../x.png" << false;
        QTest::newRow("absolute path") << "/tmp/x.png" << false;
        QTest::newRow("backslash") << "..\\x.png" << false;
        QTest::newRow("server name with space") << "Report 2024.pdf" << false;
        QTest::newRow("non-latin") << "تقرير.pdf" << false;
        QTest::newRow("empty") << "" << false;
    }
    void onlyPlainNamesAreWritten()
    {
        QFETCH(QString, name);
        QFETCH(bool, accepted);
        QTemporaryDir dir;
        platform::PlatformFakes fakes(dir.path());
        const QString path = platform::services().share().shareFile(name, "bytes");
        QCOMPARE(!path.isEmpty(), accepted);
        QCOMPARE(fakes.share->offers.size(), accepted ? 1 : 0);
        // A refused name must leave nothing behind, so the folder is counted as well as the
        // offers.
        QCOMPARE(QDir(fakes.share->folder()).entryList(QDir::Files).size(), accepted ? 1 : 0);
    }

    void clearingEmptiesTheFolderOnly()
    {
        QTemporaryDir dir;
        platform::PlatformFakes fakes(dir.path());
        platform::ShareService &share = platform::services().share();
        share.writeFile(QStringLiteral("brevalo_chart.png"), "a");
        share.writeFile(QStringLiteral("brevalo_pdf.pdf"), "b");
        // Nested folders make sure that clearing goes deeper than the files at the top.
        QDir(share.folder()).mkpath(QStringLiteral("left/over"));
        const QString keep = dir.filePath(QStringLiteral("keep"));
        QDir().mkpath(keep);
        QFile(keep + QStringLiteral("/file")).open(QIODevice::WriteOnly);
        QVERIFY(QFile::link(keep, QDir(share.folder()).filePath(QStringLiteral("link"))));

        QVERIFY(platform::clearShareFolder());
        // Hidden and System widen the listing to dot files and to links whose target is gone, so a
        // leftover of either kind fails the test too.
        QVERIFY(QDir(share.folder())
                    .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)
                    .isEmpty());
        QVERIFY(QFile::exists(keep + QStringLiteral("/file"))); // a link is removed, not followed
    }

    void clearingAMissingFolderCreatesNothing()
    {
        QTemporaryDir dir;
        platform::DesktopShareService share(dir.filePath(QStringLiteral("never/share")));
        // Clearing a folder that isn't there counts as success. Checking for the parent "never"
        // shows that no part of the path was made along the way.
        QVERIFY(share.clearFolder());
        QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("never"))));
    }

    void desktopOffersTheSavedToDialog()
    {
        QTemporaryDir dir;
        platform::DesktopShareService share(dir.filePath(QStringLiteral("share")));
        QWidget window;
        window.show();
        // The service isn't given a parent for its dialog. The window is made active first, and
        // the dialog is then looked for among that window's children.
        QApplication::setActiveWindow(&window);
        const QString path = share.shareFile(QStringLiteral("brevalo_chart.png"), "png");
        auto *dialog = window.findChild<platform::SavedToDialog *>();
        QVERIFY(dialog);
        QVERIFY(dialog->isVisible());
        QCOMPARE(dialog->path(), path);
        dialog->close();
        // Closing also destroys the dialog, though perhaps only once the event loop runs, hence
        // the wait. The dialog pointer must not be used after this.
        QTRY_VERIFY(!window.findChild<platform::SavedToDialog *>());
        // An offer with an empty path, as a refused write would give, opens no dialog.
        share.offer({QString()});
        QVERIFY(!window.findChild<platform::SavedToDialog *>());
    }

    void dialogPreviewsAPictureOnly_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QSize>("preview");
        // A small picture keeps its size and is not enlarged. The large one shrinks by the same
        // factor both ways: 1440 / 4 = 360 and 800 / 4 = 200.
        QTest::newRow("small picture") << QSize(200, 100) << QSize(200, 100);
        QTest::newRow("large picture") << QSize(1440, 800) << QSize(360, 200);
        // An invalid size marks the row whose file isn't a picture; no preview size is compared
        // there.
        QTest::newRow("no picture") << QSize() << QSize();
    }
    void dialogPreviewsAPictureOnly()
    {
        QFETCH(QSize, size);
        QFETCH(QSize, preview);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("brevalo_image.png"));
        if (size.isValid()) {
            QImage picture(size, QImage::Format_RGB32);
            picture.fill(Qt::darkCyan);
            QVERIFY(picture.save(path, "PNG"));
        } else {
            // The file keeps its .png name but holds the start of a PDF, so the preview has to
            // depend on the content and not on the ending.
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("%PDF-1.4");
        }
        platform::SavedToDialog dialog(path);
        QCOMPARE(dialog.previewLabel() != nullptr, size.isValid());
        if (dialog.previewLabel())
            QCOMPARE(dialog.previewLabel()->pixmap().size(), preview);
    }

    void dialogCopiesThePathAndOpensItsFolder()
    {
        // Declared before the dialog because the callback holds it by reference. The callback
        // stands in for the real opener, so no file manager starts during the test.
        QList<QUrl> opened;
        const QString path = QStringLiteral("/home/u/.cache/brevalo/share/brevalo_chart.png");
        platform::SavedToDialog dialog(path, nullptr, [&](const QUrl &url) {
            opened << url;
            return true;
        });
        // Plain text keeps characters in a path, such as < or &, from being read as markup.
        QCOMPARE(dialog.messageLabel()->textFormat(), Qt::PlainText);
        QVERIFY(dialog.messageLabel()->text().startsWith(QStringLiteral("Saved to ")));
        QVERIFY(dialog.messageLabel()->text().contains(path));
        QCOMPARE(dialog.openFolderButton()->text(), QStringLiteral("Open folder"));
        QCOMPARE(dialog.copyPathButton()->text(), QStringLiteral("Copy path"));

        QTest::mouseClick(dialog.copyPathButton(), Qt::LeftButton);
        QCOMPARE(QApplication::clipboard()->text(), path);
        QTest::mouseClick(dialog.openFolderButton(), Qt::LeftButton);
        // The button opens the folder that holds the file, not the file itself, and passes it as a
        // file URL.
        QCOMPARE(opened, QList<QUrl>{QUrl::fromLocalFile(QStringLiteral("/home/u/.cache/brevalo/share"))});

        // Changing the locale has to renew the texts of a dialog that already exists, while the
        // path within the message stays as it was.
        dialog.setLocale(QLocale(QLocale::Arabic));
        QCOMPARE(dialog.copyPathButton()->text(), QStringLiteral("نسخ المسار"));
        QVERIFY(dialog.messageLabel()->text().contains(path));
        dialog.show();
        dialog.setLayoutDirection(Qt::RightToLeft);
        QVERIFY(testsupport::shoot(&dialog, QStringLiteral("saved_to_dialog_arabic")));
    }
};

QTEST_MAIN(ShareServiceTest)
#include "test_share_service.moc"
