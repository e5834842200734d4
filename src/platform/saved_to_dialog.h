#pragma once

// The desktop's answer to a share sheet: "Saved to <path>" with the buttons
// "Open folder", "Copy path" and "Close", and a preview of the file when it is a
// picture, as a share sheet shows one. Texts follow the dialog's locale.

#include <QDialog>

#include <functional>

class QLabel;
class QPushButton;
class QUrl;

namespace platform {

class SavedToDialog : public QDialog {
    Q_OBJECT
public:
    // openFolder opens a local folder address; the default asks the desktop.
    SavedToDialog(const QString &path, QWidget *parent = nullptr,
                  std::function<bool(const QUrl &)> openFolder = {});

    QString path() const { return _path; }
    QLabel *messageLabel() const { return _message; }
    // The picture's preview; null when the file is no picture.
    QLabel *previewLabel() const { return _preview; }
    QPushButton *openFolderButton() const { return _openFolder; }
    QPushButton *copyPathButton() const { return _copyPath; }
    QPushButton *closeButton() const { return _close; }

protected:
    void changeEvent(QEvent *event) override;

private:
    void retranslate();

    QString _path;
    std::function<bool(const QUrl &)> _open;
    QLabel *_message;
    QLabel *_preview = nullptr;
    QPushButton *_openFolder;
    QPushButton *_copyPath;
    QPushButton *_close;
};

} // namespace platform
