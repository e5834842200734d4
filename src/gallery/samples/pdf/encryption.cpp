/*
 * Shows the encryption options and, at the press of a button, writes an encrypted copy of the
 * sample statement. The chosen option is kept in the state as an index: build() marks it,
 * _changed() replaces it, and _encryptPDF() turns it into an algorithm. The work then goes to
 * startAction(), which ignores a second press while an action is running and puts the returned
 * text in the status line.
 */
#include "gallery/samples/pdf/encryption.h"

#include "gallery/samples/pdf/helper/pdf_assets.h"
#include "gallery/samples/pdf/helper/pdf_sample_frame.h"

#include "pdf/pdf_editing.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>

namespace encryption {

namespace {

using namespace pdf;

class _EncryptPdfState : public pdf_samples::PdfSampleState {
public:
    QWidget *build() override
    {
        pdf_samples::PdfScreen screen = makeScreen();
        screen.addDescription(QStringLiteral(
            "This sample shows how to encrypt the existing PDF document with encryption standard like "
            "40-bit RC4, 128-bit RC4, 128-bit AES and 256-bit AES to protect documents against "
            "unauthorized access. Both 256-bit AES choices write advanced encryption standard 256-bit "
            "AES Revision 6 (PDF 2.0): the older 256-bit Revision 5 is weak and is not written. RC4 is "
            "weak too and stays only for old readers."));
        screen.addGap(20);
        // The labels keep the row within a screen just over 800 wide; the
        // description says what they cannot.
        screen.addOptionGroup(QStringLiteral("Encryption Type"),
                              {QStringLiteral("40-bit RC4"), QStringLiteral("128-bit RC4"),
                               QStringLiteral("128-bit AES"), QStringLiteral("256-bit AES (Revision 6)"),
                               QStringLiteral("256-bit AES Revision 6")},
                              _algorithmIndex, [this](int index) { _changed(index); });
        screen.addGap(10);
        screen.addWidget(passwordRow(QStringLiteral("User Password: "), _userPassword));
        screen.addGap(15);
        screen.addWidget(passwordRow(QStringLiteral("Owner Password: "), _ownerPassword));
        screen.addGap(15);
        screen.addButtons({{QStringLiteral("Encrypt PDF"), [this] { _encryptPDF(); }}});
        // The status label has to be added before finish(), which closes the column with the room
        // for failures and a stretch.
        addStatus(screen);
        return screen.finish(true);
    }

    int algorithmIndex() const { return _algorithmIndex; }

private:
    static QWidget *passwordRow(const QString &title, const QString &value)
    {
        auto *row = new QWidget;
        auto *layout = new QHBoxLayout(row);
        layout->setContentsMargins(0, 0, 0, 0);
        // The gap after the heading is the layout's, not a trailing space in the
        // heading: a right-to-left row puts the value on the heading's other side,
        // where that space is not.
        QLabel *heading = pdf_samples::PdfScreen::label(title.trimmed(), true);
        heading->setWordWrap(false);
        // One space's width plus 2 pixels: a font whose space is 4 wide gives a gap of 6.
        layout->setSpacing(QFontMetrics(heading->font()).horizontalAdvance(QChar(u' ')) + 2);
        layout->addWidget(heading);
        QLabel *shown = pdf_samples::PdfScreen::label(value);
        shown->setObjectName(QStringLiteral("passwordValue"));
        shown->setWordWrap(false);
        layout->addWidget(shown);
        // Takes up the spare width, so that the value stays beside its heading on a wide screen.
        layout->addStretch(1);
        return row;
    }

    // The index is the option's place in the list in build(), so the two have to change together.
    // Index 3 has no case of its own and falls to the default, as would an index outside the list:
    // 3 gives Aes256, 4 gives Aes256Revision6.
    static PdfEncryption algorithmOf(int index)
    {
        switch (index) {
        case 0:
            return PdfEncryption::Rc4Key40;
        case 1:
            return PdfEncryption::Rc4Key128;
        case 2:
            return PdfEncryption::Aes128;
        case 4:
            return PdfEncryption::Aes256Revision6;
        default:
            return PdfEncryption::Aes256;
        }
    }

    // The option shows the choice: the screen stays as it is.
    void _changed(int index)
    {
        // addOptionGroup() calls back just for the option that becomes checked, so one choice
        // stores one index.
        runAction([this, index] { _algorithmIndex = index; });
    }

    static QByteArray _readDocumentData()
    {
        return pdf_samples::readPdfAsset(QStringLiteral("assets/pdf/credit_card_statement.pdf"));
    }

    void _encryptPDF()
    {
        // The choice and the passwords are copied and captured by value, so the action works with
        // what was set at the press and does not touch this state.
        const PdfEncryption algorithm = algorithmOf(_algorithmIndex);
        const QString user = _userPassword, owner = _ownerPassword;
        startAction([algorithm, user, owner]() -> QCoro::Task<QString> {
            QByteArray bytes = encrypt(_readDocumentData(), user, owner, algorithm);
            QCoro::Task<QString> save = saveAndOpen(std::move(bytes), QStringLiteral("EncryptedPDF.pdf"));
            co_return co_await std::move(save);
        });
    }

    // The fourth option, "256-bit AES (Revision 6)".
    int _algorithmIndex = 3;
    QString _userPassword = QString::fromLatin1(kDemoUserPassword);
    QString _ownerPassword = QString::fromLatin1(kDemoOwnerPassword);
};

} // namespace

} // namespace encryption

std::unique_ptr<ViewState> EncryptPdf::createState() const
{
    return std::make_unique<encryption::_EncryptPdfState>();
}
