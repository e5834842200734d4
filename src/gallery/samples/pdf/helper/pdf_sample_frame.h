#pragma once

#include "gallery/model/sample_view.h"

#include <QByteArray>
#include <QCoroTask>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class QBoxLayout;
class QCheckBox;
class QComboBox;
class QDialog;
class QLabel;
class QPushButton;
class QVBoxLayout;

namespace pdf_samples {

// Builds the screen every PDF sample shares: a description, option groups of
// radio buttons, and one or two blue buttons, on white with padding 10.
//
//     PdfScreen screen(view()->width());
//     screen.addDescription(QStringLiteral("This sample ..."));
//     screen.addGap(20);
//     screen.addOptionGroup(QStringLiteral("Encryption Type"), labels, _algorithmIndex,
//                           [this](int index) { _changed(index); });
//     screen.addButtons({{QStringLiteral("Encrypt PDF"), [this] { _encryptPDF(); }}});
//     return screen.finish(/*scrolls=*/true);
//
// Options stand in a row when the screen is wider than 800, else in a column;
// the choice follows the screen's width as it changes. A choice changes what
// the screen shows by itself: a sample that builds its screen anew for it
// would take the focus from the option and scroll the screen back to its top.
class PdfScreen {
public:
    struct Button {
        QString label;
        std::function<void()> pressed;
    };

    // Texts start at the edge where direction starts; a screen that scrolls
    // is named for a screen reader by name (it is no stop of the keyboard:
    // its controls are).
    explicit PdfScreen(Qt::LayoutDirection direction = Qt::LeftToRight, QString name = {});
    void addDescription(const QString &text);
    void addGap(int height);
    void addHeading(const QString &text);
    // Radio buttons under heading, selected checked; changed gets the index
    // of each option chosen. Tab stops at the checked option, the arrows
    // choose among them.
    void addOptionGroup(const QString &heading, const QStringList &options, int selected,
                        const std::function<void(int)> &changed);
    void addWidget(QWidget *widget);
    // A headed line edit that writes each change into value (which must outlive
    // the screen), named by its heading.
    void addTextField(const QString &heading, QString &value, const QString &objectName);
    // The buttons, in the order given.
    std::vector<QPushButton *> addButtons(const std::vector<Button> &buttons, int leadingSpace = 0);
    // The screen; a scrolling screen scrolls as a whole.
    QWidget *finish(bool scrolls);

    static QLabel *label(const QString &text, bool bold = false);
    // A label aligned to the start edge of this screen.
    QLabel *startLabel(const QString &text, bool bold = false) const;

private:
    Qt::LayoutDirection _direction;
    QString _name;
    QWidget *_content;
    QVBoxLayout *_column;
    std::vector<QPointer<QBoxLayout>> _optionRows;
};

// A check box and a drop-down for the screens, which draw a frame in the
// accent colour round themselves while they hold the focus, by mouse or keys
// (as the options of addOptionGroup do; focus_frame.h): the style's own mark
// is too faint to find on the white page. (A style sheet for the mark would
// take the control's palette from where it was made, not from the page.)
QCheckBox *newCheckBox(const QString &text = {});
QComboBox *newComboBox();

// The status line's note on characters of a text (where: the text's name) that
// no installed font has, which the document shows as boxes; the screen has no
// font for them either, so they are named by their code points too:
// "No installed font has 𛀀 (U+1B000) of Name: the document shows a box for each."
QString undrawnNote(const QString &characters, const QString &where);

// The modal dialog that shows a result text; "Close" closes it.
QDialog *showResultDialog(QWidget *parent, const QString &title, const QString &text);

// The state base of the PDF samples: runs a sample's action once at a time (a
// tap while it runs is ignored and its buttons are drawn pale; they keep the
// focus), reports success
// only after the file was written, and leaves failures to the view's boundary.
// The status line tells how the last action ended: a failure replaces an earlier
// success, and a success takes an earlier failure's message away.
class PdfSampleState : public SampleViewState {
public:
    bool actionRunning() const { return _running; }

protected:
    // Starts action unless one runs; done names what was made, shown when it ends well.
    void startAction(std::function<QCoro::Task<QString>()> action);
    // Saves and opens a document; gives the success text.
    static QCoro::Task<QString> saveAndOpen(QByteArray bytes, QString fileName);

    // A screen laid out in the view's direction, named by the sample's key.
    PdfScreen makeScreen() const;
    // Adds the status line (what the last action made) to a screen.
    void addStatus(PdfScreen &screen);

private:
    QCoro::Task<> _run(std::function<QCoro::Task<QString>()> action, QPointer<SampleView> guard);
    void _setRunning(bool running);
    void _showStatus(const QString &text);

    bool _running = false;
    QString _status;
    QPointer<QLabel> _statusLabel;
};

} // namespace pdf_samples
