/*
 * Draws the sample invoice into a PDF/A document at the level the user picks. The option group
 * stores an index, which _conformance turns into a PdfConformance value before it starts the
 * coroutine. There the document is created with that level, gets its title, an attachment at one
 * of the levels and the invoice drawn by the shared drawInvoice, and is then saved and opened.
 */
#include "gallery/samples/pdf/conformance.h"

#include "gallery/samples/pdf/helper/pdf_assets.h"
#include "gallery/samples/pdf/helper/pdf_sample_frame.h"
#include "gallery/samples/pdf/invoice.h"

namespace conformance {

namespace {

using namespace pdf;

const QString kCompany = QStringLiteral("Larkspur Cycle Works");

PdfAttachment companyProfile()
{
    // The text is turned into UTF-8 here because the attachment carries bytes, not a QString.
    return {QStringLiteral("LarkspurCycleWorks.txt"), kCompany,
            QStringLiteral(
                "Larkspur Cycle Works is a fictitious maker of mountain bikes, helmets and riding "
                "clothes, founded in a small workshop by two friends who raced on weekends. Today the "
                "company sells its caps, jerseys, socks and forks through shops in twelve countries and "
                "runs a repair service for every frame it has ever built. Its designers test each new "
                "part on the trails near the factory before it goes into production, and its invoices, "
                "like this one, are kept as PDF/A files.")
                .toUtf8(),
            QStringLiteral("text/plain")};
}

class _ConformancePdfState : public pdf_samples::PdfSampleState {
public:
    QWidget *build() override
    {
        pdf_samples::PdfScreen screen = makeScreen();
        screen.addDescription(
            QStringLiteral("This sample shows how to create various PDF conformance document like "
                           "PDF/A-1B, PDF/A-2B, and PDF/A-3B"));
        screen.addGap(20);
        screen.addOptionGroup(
            QStringLiteral("Choose the conformance level:"),
            {QStringLiteral("PDF/A-1B"), QStringLiteral("PDF/A-2B"), QStringLiteral("PDF/A-3B")}, _levelIndex,
            [this](int index) { _changed(index); });
        screen.addGap(10);
        screen.addButtons({{QStringLiteral("Generate PDF"), [this] { _conformance(); }}});
        addStatus(screen);
        return screen.finish(true);
    }

private:
    // The option shows the choice: the screen stays as it is.
    void _changed(int index)
    {
        runAction([this, index] { _levelIndex = index; });
    }

    static QByteArray _readData()
    {
        return pdf_samples::readPdfAsset(QStringLiteral("assets/fonts/Roboto-Regular.ttf"));
    }

    void _conformance()
    {
        // The index follows the order of the options in build: 0 is A-1B, 1 is A-2B, and anything
        // else falls through to A-3B. Reordering the labels means changing this too.
        const PdfConformance level = _levelIndex == 0   ? PdfConformance::A1B
                                     : _levelIndex == 1 ? PdfConformance::A2B
                                                        : PdfConformance::A3B;
        startAction([level]() -> QCoro::Task<QString> {
            // The level goes in at construction, ahead of any content.
            PdfDocument document(level);
            document.setTitle(QStringLiteral("Invoice"));
            // PDF/A-3 is the first part of the standard to allow embedded files of any format; a
            // plain text file has no place in the two lower levels.
            if (level == PdfConformance::A3B)
                document.addAttachment(companyProfile());
            const QByteArray font = _readData();
            // PDF/A needs its fonts embedded, so the face comes from a font file and not from the
            // standard fonts.
            const PdfFont text = PdfFont::trueType(font, 9);
            // Every text is in the one embedded face: the grand total too is regular.
            const invoice::InvoiceFonts fonts{text, text, text.withSize(30), text.withSize(18)};
            invoice::drawInvoice(document, fonts, invoice::TableStyle::ByHand, QDate::currentDate());
            QCoro::Task<QString> save = saveAndOpen(document.save(), QStringLiteral("ConformancePDF.pdf"));
            co_return co_await std::move(save);
        });
    }

    int _levelIndex = 0;
};

} // namespace

} // namespace conformance

std::unique_ptr<ViewState> ConformancePdf::createState() const
{
    return std::make_unique<conformance::_ConformancePdfState>();
}
