/*
 * Drives a PDF sample through its widgets and collects what it wrote. A test creates the fixture
 * before the sample saves, finds controls by their exact text, presses a button and waits for the
 * sample's action to end. The output then lies directly in the fixture's root, with no "support"
 * or "documents" level in between.
 */
#pragma once

#include "../file_save_sandbox.h"
#include "../gallery_sample_harness.h"
#include "support/screenshot.h"

#include "gallery/samples/pdf/helper/pdf_sample_frame.h"
#include "gallery/samples/pdf/helper/save_file_mobile.h"
#include "pdf/pdf_qpdf.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include <qpdf/QPDFPageDocumentHelper.hh>

#include <memory>

// Runs PDF samples in tests: files go to one temporary folder, nothing is opened.
class PdfSampleFixture : public FileSaveSandbox {
public:
    PdfSampleFixture() : FileSaveSandbox(Folders::One) {}
    // Runs before the base class and its QTemporaryDir are destroyed, so the written files are
    // still there to copy.
    ~PdfSampleFixture()
    {
        // BREVALO_PDF_OUT keeps what the samples wrote, for a look.
        const QString keep = qEnvironmentVariable("BREVALO_PDF_OUT");
        if (keep.isEmpty())
            return;
        QDir().mkpath(keep);
        for (const QString &name : QDir(root()).entryList(QDir::Files)) {
            // QFile::copy does not overwrite, so a file of the same name from an earlier run has
            // to go first.
            QFile::remove(QDir(keep).filePath(name));
            QFile::copy(path(name), QDir(keep).filePath(name));
        }
    }
};

inline QAbstractButton *buttonNamed(QWidget &view, const QString &label)
{
    for (auto *button : view.findChildren<QAbstractButton *>()) {
        if (button->text() == label)
            return button;
    }
    return nullptr;
}

inline bool chooseOption(QWidget &view, const QString &label)
{
    for (auto *option : view.findChildren<QRadioButton *>()) {
        if (option->text() == label) {
            option->click();
            QCoreApplication::processEvents();
            return true;
        }
    }
    return false;
}

// Presses the button and waits until the sample's action has ended.
inline bool pressAndWait(SampleView &view, const QString &label)
{
    QAbstractButton *button = buttonNamed(view, label);
    if (!button)
        return false;
    button->click();
    // The wait succeeds at once when no action is running or the state is of another type, so the
    // click itself has to start the action.
    auto *state = dynamic_cast<pdf_samples::PdfSampleState *>(view.state());
    return QTest::qWaitFor([&] { return !state || !state->actionRunning(); }, 30000);
}

// The open result dialog, or null.
inline QDialog *resultDialog()
{
    for (auto *widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == QLatin1String("pdfResultDialog") && widget->isVisible())
            return static_cast<QDialog *>(widget);
    }
    return nullptr;
}

inline QString resultText(QDialog *dialog)
{
    // A null dialog is accepted and gives an empty string, so resultDialog() can be passed on
    // unchecked.
    auto *text = dialog ? dialog->findChild<QPlainTextEdit *>(QStringLiteral("pdfResultText")) : nullptr;
    return text ? text->toPlainText() : QString();
}

inline void grabScreens(QWidget &view, const QString &name)
{
    testsupport::shoot(&view, name);
}
