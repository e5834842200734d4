// The PDF samples' documents: how long each takes to make and how large it is,
// and how long signing takes per cryptographic standard and digest.
#include "gallery/samples/pdf/digital_signature.h"
#include "gallery/samples/pdf/header_and_footer.h"
#include "gallery/samples/pdf/helper/pdf_assets.h"
#include "gallery/samples/pdf/invoice.h"

#include "pdf/pdf_editing.h"

#include <benchmark/benchmark.h>

#include <QDate>
#include <QGuiApplication>

namespace {

using namespace pdf;

// Reads the template and the certificate once, ahead of the loop, so that the time covers
// signTemplate alone and not the file reads. ArgsProduct pairs each standard with each digest,
// which makes 2 x 4 = 8 separate runs.
void BM_Sign(benchmark::State &state)
{
    const QByteArray document =
        pdf_samples::readPdfAsset(QStringLiteral("assets/pdf/digital_signature_template.pdf"));
    const QByteArray pfx = pdf_samples::readPdfAsset(QStringLiteral("assets/pdf/certificate.pfx"));
    const QString password = QString::fromLatin1(digital_signature::kDemoCertificatePassword);
    qsizetype size = 0;
    for (auto _ : state) {
        const QByteArray signedBytes = digital_signature::signTemplate(
            document, pfx, password, int(state.range(0)), int(state.range(1)));
        size = signedBytes.size();
        benchmark::DoNotOptimize(signedBytes.data());
    }
    // The size of the last signed document, not a sum over the iterations.
    state.counters["bytes"] = double(size);
}
// Standard (0 CMS, 1 CAdES) by digest (0 SHA-1 ... 3 SHA-512).
BENCHMARK(BM_Sign)->ArgsProduct({{0, 1}, {0, 1, 2, 3}})->Unit(benchmark::kMillisecond);

// The document and its four fonts are made anew in each iteration, so the time runs from an empty
// document to the saved bytes. The fixed date keeps the input the same from run to run.
void BM_Invoice(benchmark::State &state)
{
    qsizetype size = 0;
    for (auto _ : state) {
        PdfDocument document;
        const invoice::InvoiceFonts fonts{PdfFont::standard(PdfFontFamily::Helvetica, 9),
                                          PdfFont::standard(PdfFontFamily::Helvetica, 9, PdfFontStyle::Bold),
                                          PdfFont::standard(PdfFontFamily::Helvetica, 30),
                                          PdfFont::standard(PdfFontFamily::Helvetica, 18)};
        invoice::drawInvoice(document, fonts, invoice::TableStyle::BuiltIn, QDate(2026, 12, 14));
        size = document.save().size();
    }
    state.counters["bytes"] = double(size);
}
BENCHMARK(BM_Invoice)->Unit(benchmark::kMillisecond);

void BM_Book(benchmark::State &state)
{
    qsizetype size = 0;
    for (auto _ : state)
        size = header_and_footer::makeBook().size();
    state.counters["bytes"] = double(size);
}
BENCHMARK(BM_Book)->Unit(benchmark::kMillisecond);

void BM_Encrypt(benchmark::State &state)
{
    const QByteArray statement =
        pdf_samples::readPdfAsset(QStringLiteral("assets/pdf/credit_card_statement.pdf"));
    qsizetype size = 0;
    for (auto _ : state)
        size =
            encrypt(statement, QStringLiteral("user"), QStringLiteral("owner"), PdfEncryption(state.range(0)))
                .size();
    state.counters["bytes"] = double(size);
}
// DenseRange includes both ends, so this makes five runs, and BM_Encrypt casts 0 to 4 straight to
// PdfEncryption. Renumbering or extending that enum changes what these runs measure.
BENCHMARK(BM_Encrypt)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // Has to come before the QGuiApplication, which picks its platform plugin while it is
    // constructed. It replaces a value already set in the environment, and lets the benchmarks run
    // without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
