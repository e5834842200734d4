#pragma once

// Sharing files with the user. Share files live in one app-private folder
// (the cache location + "/share", readable by the user only); each is written
// under a fixed name of ours, replacing the file of that name, and the folder
// is emptied at logout. On the desktop there is no share sheet: offer() shows
// a small "Saved to <path>" dialog with "Open folder" and "Copy path".
//
// \code
//   // A controller shares a chart it rendered:
//   platform::ShareService &share = platform::services().share();
//   const QString path = share.shareFile(QStringLiteral("brevalo_chart.png"), pngBytes);
//   if (path.isEmpty())
//       qCWarning(lcShare) << "chart not shared";
//   // Several files, one offered:
//   share.writeFile(QStringLiteral("brevalo_image1.png"), bytes);
//   share.offer({share.writeFile(QStringLiteral("brevalo_image.png"), merged)});
// \endcode
//
// Never throws. A name that is not a plain file name (a path, "..", a name
// taken from a server answer with a separator in it) is refused.

#include <QByteArray>
#include <QRect>
#include <QString>
#include <QStringList>

#include <functional>

class QUrl;
class QWidget;

namespace platform {

// The cache location + "/share".
QString defaultShareFolder();

// Whether name is a plain file name that may be written into the share folder.
bool isPlainFileName(const QString &name);

class ShareService {
public:
    virtual ~ShareService() = default;

    // Where the share folder is; nothing is created.
    virtual QString folderPath() const = 0;
    // The share folder, created user-only (0700) when missing; empty when it cannot be.
    QString folder();
    // Offers written files to the user; origin is where a share sheet anchors
    // (global coordinates), unused on the desktop. Empty paths are skipped;
    // nothing is shown when none is left.
    virtual void offer(const QStringList &paths, const QString &text = {}, const QRect &origin = {}) = 0;

    // Writes data to folder()/fileName with user-only permissions (0600),
    // replacing an earlier file of that name. Returns the absolute path, or an
    // empty text when the name is refused or the file could not be written.
    QString writeFile(const QString &fileName, const QByteArray &data);
    // writeFile, then offer when it was written. Returns the path or empty.
    QString shareFile(const QString &fileName, const QByteArray &data, const QString &text = {},
                      const QRect &origin = {});
    // Removes every file in the folder (logout); a missing folder stays missing.
    // False when something stayed.
    bool clearFolder();
};

// Empties the share folder of the current platform services; the logout road calls it.
bool clearShareFolder();

class DesktopShareService : public ShareService {
public:
    // An empty folder means defaultShareFolder().
    explicit DesktopShareService(QString folder = {});
    QString folderPath() const override;
    // Shows SavedToDialog through the dialog host (dialog_host.h), in place of
    // one still open, and returns at once.
    void offer(const QStringList &paths, const QString &text = {}, const QRect &origin = {}) override;

private:
    QString _folder;
};

} // namespace platform
