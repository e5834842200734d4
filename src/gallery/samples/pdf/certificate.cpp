/*
 * Lays out a certificate from a name, a course and a date, and runs the screen that asks for them.
 * makeCertificate works down a single page: the helper line draws a text and returns where it
 * ends, and from the name onwards each position is worked out from the one before, so long texts
 * push the rest down. The state trims the entries, rejects an empty name or course, and shows the
 * notes on undrawable characters after the result of saving.
 */
#include "gallery/samples/pdf/certificate.h"

#include "gallery/samples/pdf/helper/pdf_sample_frame.h"

#include "pdf/pdf_layout.h"

#include <QDateTime>
#include <QLocale>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace certificate {

using namespace pdf;

namespace {

// The font of a text that should read on one line of width: the size it is
// given, made smaller while the text is wider, down to smallest; a text still
// too wide then breaks into lines.
PdfFont fitted(const QString &text, PdfFontFamily family, double size, double smallest, double width,
               PdfFontStyle style)
{
    // Measured at full size first; text width grows in proportion to font size, so one division
    // gives the size that fits.
    PdfFont font = PdfFont::standard(family, size, style);
    const double natural = font.measureWidth(text);
    // Rounded down to a tenth so that rounding cannot make the text too wide again. With size 36,
    // width 535 and a natural width of 700, 27.51 becomes 27.5; at a natural width of 1400, 13.7
    // is raised to a smallest of 16.
    if (natural > width)
        font = font.withSize(std::max(smallest, std::floor(size * width / natural * 10) / 10));
    return font;
}

} // namespace

// Any script is drawn: text beyond the standard fonts is embedded in subsets of
// installed faces, joined and right to left where it needs.
Certificate makeCertificate(const QString &name, const QString &course, const QString &date,
                            const QDateTime &created)
{
    Certificate made;
    PdfDocument document;
    document.setTitle(QStringLiteral("Certificate of Completion"));
    document.setCreationDate(created);
    PdfPage &page = document.addPage();
    PdfGraphics &graphics = page.graphics();
    const QSizeF size = page.clientSize();
    const PdfPen outer{{0, 116, 227}, 6};
    const PdfPen inner{{240, 160, 40}, 1.5};
    graphics.drawRectangle(&outer, nullptr, {0, 0, size.width(), size.height()});
    graphics.drawRectangle(&inner, nullptr, {14, 14, size.width() - 28, size.height() - 28});
    const PdfStringFormat centred{PdfTextAlignment::Center, PdfVerticalAlignment::Top};
    const double width = size.width() - 60;
    // Draws text from y and says where it ends.
    auto line = [&](const QString &text, const PdfFont &font, double y, PdfColor color = {51, 51, 51}) {
        graphics.drawString(text, font, PdfBrush{color}, {30, y, width, 0}, centred);
        // Counts lines with the same font and width that were used for drawing; a text broken in
        // two ends two line heights below y.
        return y + double(breakLines(text, font, width).size()) * font.lineHeight();
    };
    line(QStringLiteral("CERTIFICATE"), PdfFont::standard(PdfFontFamily::TimesRoman, 44, PdfFontStyle::Bold),
         120, {0, 116, 227});
    line(QStringLiteral("OF COMPLETION"), PdfFont::standard(PdfFontFamily::Helvetica, 18), 180);
    line(QStringLiteral("This is to certify that"), PdfFont::standard(PdfFontFamily::Helvetica, 14), 270);
    // A long name is set smaller so that it keeps to one line above the rule;
    // one too long even so pushes the rule and what follows down.
    const PdfFont nameFont = fitted(name, PdfFontFamily::TimesRoman, 36, 16, width, PdfFontStyle::Bold);
    const PdfFont dateFont = PdfFont::standard(PdfFontFamily::Helvetica, 14);
    const double nameEnd = line(name, nameFont, 310);
    // The rule keeps its usual place at 365 unless the name reaches lower: an end of 350 gives
    // 365, an end of 360 gives 372.
    double y = std::max(365.0, nameEnd + 12);
    graphics.drawLine(PdfPen{{240, 160, 40}, 1}, {110, y}, {size.width() - 110, y});
    y = line(QStringLiteral("has successfully completed the course"),
             PdfFont::standard(PdfFontFamily::Helvetica, 14), y + 25);
    const PdfFont courseFont = fitted(course, PdfFontFamily::Helvetica, 20, 14, width, PdfFontStyle::Bold);
    y = line(course, courseFont, y + 24, {0, 116, 227});
    y = line(QStringLiteral("on ") + date, dateFont, y + 36);
    // The signature follows the same pattern: 640, or 60 below the date once y passes 580.
    const double signature = std::max(640.0, y + 60);
    graphics.drawLine(PdfPen{{51, 51, 51}, 0.75}, {300, signature}, {460, signature});
    graphics.drawString(QStringLiteral("Course Director"), PdfFont::standard(PdfFontFamily::Helvetica, 11),
                        PdfBrush{{51, 51, 51}}, {300, signature + 6, 160, 0}, centred);
    made.document = document.save();
    // Each entry is checked against the font it was drawn with, so a change of font has to reach
    // both places.
    const std::pair<QString, QString> texts[] = {
        {QStringLiteral("Name"), nameFont.undrawnCharacters(name)},
        {QStringLiteral("Course"), courseFont.undrawnCharacters(course)},
        {QStringLiteral("Date"), dateFont.undrawnCharacters(date)}};
    for (const auto &[field, characters] : texts) {
        if (!characters.isEmpty())
            made.undrawn.append(pdf_samples::undrawnNote(characters, field));
    }
    return made;
}

namespace {

class _CertificatePdfState : public pdf_samples::PdfSampleState {
public:
    QWidget *build() override
    {
        pdf_samples::PdfScreen screen = makeScreen();
        screen.addDescription(
            QStringLiteral("This sample shows how to create a certificate of course completion "
                           "for a person."));
        screen.addGap(20);
        screen.addTextField(QStringLiteral("Name"), _name, QStringLiteral("certificateName"));
        screen.addTextField(QStringLiteral("Course"), _course, QStringLiteral("certificateCourse"));
        screen.addTextField(QStringLiteral("Date"), _date, QStringLiteral("certificateDate"));
        screen.addGap(10);
        screen.addButtons({{QStringLiteral("Generate PDF"), [this] { _generatePDF(); }}});
        addStatus(screen);
        return screen.finish(true);
    }

private:
    void _generatePDF()
    {
        // Trimmed copies, so blanks alone count as empty and later edits do not reach a running
        // task.
        const QString name = _name.trimmed(), course = _course.trimmed(), date = _date.trimmed();
        startAction([name, course, date]() -> QCoro::Task<QString> {
            // Thrown inside the coroutine, so the message travels through the task given to
            // startAction.
            if (name.isEmpty() || course.isEmpty())
                throw std::runtime_error("Enter a name and a course.");
            Certificate certificate = makeCertificate(name, course, date, QDateTime::currentDateTimeUtc());
            QCoro::Task<QString> save =
                saveAndOpen(std::move(certificate.document), QStringLiteral("Certificate.pdf"));
            QString done = co_await std::move(save);
            // Only the document was moved from above; the notes are still intact here.
            for (const QString &note : std::as_const(certificate.undrawn))
                done += QLatin1Char('\n') + note;
            co_return done;
        });
    }

    // Month names are English whatever the system locale. The value is taken when the state is
    // created, not when the PDF is made.
    QString _date = QLocale(QLocale::English, QLocale::UnitedStates)
                        .toString(QDate::currentDate(), QStringLiteral("MMMM d, yyyy"));
    QString _name = QStringLiteral("Nora Lindgren");
    QString _course = QStringLiteral("Getting Started with PDF Development");
    QDateTime _created = QDateTime::currentDateTime();
};

} // namespace

} // namespace certificate

std::unique_ptr<ViewState> CourseCompletionCertificatePdf::createState() const
{
    return std::make_unique<certificate::_CertificatePdfState>();
}
