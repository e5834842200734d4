/*
 * Builds the dialog that names a saved file, shows a preview when it is a picture, and offers to
 * open its folder or copy its path. The constructor decodes the preview once, lays out the widgets
 * and connects the buttons. The texts come last, from retranslate(), which runs again on each
 * locale change, while path and preview stay as they were.
 */
#include "platform/saved_to_dialog.h"

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

namespace platform {

namespace {

// Holds pointers to UTF-8 string literals, which live for the whole run, so the struct can be
// returned by value; retranslate() decodes them with fromUtf8().
struct DialogTexts {
    const char *savedTo;
    const char *openFolder;
    const char *copyPath;
    const char *close;
};

// The platform layer has no access to the application's text tables; these
// four texts follow the same six languages.
DialogTexts textsFor(const QLocale &locale)
{
    // Only the language counts, not the country: de_AT and de_DE get the same texts. A language
    // without a case gets English.
    switch (locale.language()) {
    case QLocale::Arabic:
        return {"تم الحفظ في", "فتح المجلد", "نسخ المسار", "إغلاق"};
    case QLocale::German:
        return {"Gespeichert unter", "Ordner öffnen", "Pfad kopieren", "Schließen"};
    case QLocale::Spanish:
        return {"Guardado en", "Abrir carpeta", "Copiar ruta", "Cerrar"};
    case QLocale::French:
        return {"Enregistré dans", "Ouvrir le dossier", "Copier le chemin", "Fermer"};
    case QLocale::Dutch:
        return {"Opgeslagen in", "Map openen", "Pad kopiëren", "Sluiten"};
    default:
        return {"Saved to", "Open folder", "Copy path", "Close"};
    }
}

constexpr QSize kPreviewSize(360, 300);

// The file's picture scaled into the preview's box; null when it is no
// picture or would take more than a modest amount of memory to decode.
QImage previewOf(const QString &path)
{
    QImageReader reader(path);
    // The limit is in megabytes: at 4 bytes a pixel, 4096 x 4096 just fits, and a larger picture
    // fails to read and gets no preview.
    reader.setAllocationLimit(64);
    if (!reader.canRead())
        return {};
    // canRead() only looks at the start of the file, so a damaged or too large picture can still
    // come back null here.
    const QImage picture = reader.read();
    if (picture.isNull())
        return {};
    // boundedTo() takes the smaller of each side, so equal sizes mean the picture already fits.
    // 200 x 100 is kept and not enlarged; 720 x 300 becomes 360 x 150.
    return picture.size().boundedTo(kPreviewSize) == picture.size()
               ? picture
               : picture.scaled(kPreviewSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

} // namespace

SavedToDialog::SavedToDialog(const QString &path, QWidget *parent,
                             std::function<bool(const QUrl &)> openFolder)
    : QDialog(parent), _path(path), _open(std::move(openFolder)), _message(new QLabel(this)),
      _openFolder(new QPushButton(this)), _copyPath(new QPushButton(this)), _close(new QPushButton(this))
{
    setObjectName(QStringLiteral("savedToDialog"));
    // The dialog must be created with new, and pointers to it are dead once it has closed.
    setAttribute(Qt::WA_DeleteOnClose);
    if (!_open)
        _open = [](const QUrl &url) { return QDesktopServices::openUrl(url); };

    _message->setObjectName(QStringLiteral("savedToMessage"));
    // A path may contain characters such as < or &, which Qt's automatic detection could take for
    // markup.
    _message->setTextFormat(Qt::PlainText);
    _message->setWordWrap(true);
    _message->setTextInteractionFlags(Qt::TextSelectableByMouse);
    _openFolder->setObjectName(QStringLiteral("openFolderButton"));
    _copyPath->setObjectName(QStringLiteral("copyPathButton"));
    _close->setObjectName(QStringLiteral("closeButton"));
    _close->setDefault(true);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(_openFolder);
    buttons->addWidget(_copyPath);
    buttons->addWidget(_close);
    auto *layout = new QVBoxLayout(this);
    if (const QImage picture = previewOf(path); !picture.isNull()) {
        _preview = new QLabel(this);
        _preview->setObjectName(QStringLiteral("savedToPreview"));
        _preview->setPixmap(QPixmap::fromImage(picture));
        _preview->setAlignment(Qt::AlignCenter);
        layout->addWidget(_preview);
    }
    layout->addWidget(_message);
    layout->addLayout(buttons);

    // Opens the folder that holds the file, not the file: for /a/b/c.png the address is that of
    // /a/b.
    connect(_openFolder, &QPushButton::clicked, this,
            [this] { _open(QUrl::fromLocalFile(QFileInfo(_path).absolutePath())); });
    connect(_copyPath, &QPushButton::clicked, this,
            [this] { QApplication::clipboard()->setText(QDir::toNativeSeparators(_path)); });
    connect(_close, &QPushButton::clicked, this, &QDialog::reject);
    retranslate();
}

void SavedToDialog::changeEvent(QEvent *event)
{
    // The event also arrives when the locale is set on the dialog or inherited from its parent, so
    // an open dialog changes language in place.
    if (event->type() == QEvent::LocaleChange)
        retranslate();
    QDialog::changeEvent(event);
}

// Uses the widget's own locale. U+2066 opens a left-to-right isolate and U+2069 closes it, so the
// two must stay paired around the path. The copy button works from _path and so leaves these marks
// out of the clipboard.
void SavedToDialog::retranslate()
{
    const DialogTexts texts = textsFor(locale());
    // The path keeps its left-to-right order inside a right-to-left sentence.
    _message->setText(QString::fromUtf8(texts.savedTo) + QLatin1Char(' ') + QChar(0x2066) +
                      QDir::toNativeSeparators(_path) + QChar(0x2069));
    _openFolder->setText(QString::fromUtf8(texts.openFolder));
    _copyPath->setText(QString::fromUtf8(texts.copyPath));
    _close->setText(QString::fromUtf8(texts.close));
    setWindowTitle(QString::fromUtf8(texts.savedTo));
}

} // namespace platform
