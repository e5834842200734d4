#include "gallery/samples/pdf/certificate.h"

#include "gallery/samples/pdf/helper/pdf_sample_frame.h"

#include "pdf/pdf_layout.h"

#include <QDateTime>
#include <QLocale>

#include <stdexcept>

namespace certificate {

namespace {

using namespace pdf;

QByteArray makeCertificate(const QString &name, const QString &course, const QString &date)
{
    PdfDocument document;
    document.setTitle(QStringLiteral("Certificate of Completion"));
    PdfPage &page = document.addPage();
    PdfGraphics &graphics = page.graphics();
    const QSizeF size = page.clientSize();
    const PdfPen outer{{0, 116, 227}, 6};
    const PdfPen inner{{240, 160, 40}, 1.5};
    graphics.drawRectangle(&outer, nullptr, {0, 0, size.width(), size.height()});
    graphics.drawRectangle(&inner, nullptr, {14, 14, size.width() - 28, size.height() - 28});
    const PdfStringFormat centred{PdfTextAlignment::Center, PdfVerticalAlignment::Top};
    auto line = [&](const QString &text, const PdfFont &font, double y, PdfColor color = {51, 51, 51}) {
        graphics.drawString(text, font, PdfBrush{color}, {30, y, size.width() - 60, 0}, centred);
    };
    line(QStringLiteral("CERTIFICATE"), PdfFont::standard(PdfFontFamily::TimesRoman, 44, PdfFontStyle::Bold),
         120, {0, 116, 227});
    line(QStringLiteral("OF COMPLETION"), PdfFont::standard(PdfFontFamily::Helvetica, 18), 180);
    line(QStringLiteral("This is to certify that"), PdfFont::standard(PdfFontFamily::Helvetica, 14), 270);
    line(name, PdfFont::standard(PdfFontFamily::TimesRoman, 36, PdfFontStyle::Bold), 310);
    graphics.drawLine(PdfPen{{240, 160, 40}, 1}, {110, 365}, {size.width() - 110, 365});
    line(QStringLiteral("has successfully completed the course"),
         PdfFont::standard(PdfFontFamily::Helvetica, 14), 390);
    line(course, PdfFont::standard(PdfFontFamily::Helvetica, 20, PdfFontStyle::Bold), 430, {0, 116, 227});
    line(QStringLiteral("on ") + date, PdfFont::standard(PdfFontFamily::Helvetica, 14), 490);
    graphics.drawLine(PdfPen{{51, 51, 51}, 0.75}, {300, 640}, {460, 640});
    graphics.drawString(QStringLiteral("Course Director"), PdfFont::standard(PdfFontFamily::Helvetica, 11),
                        PdfBrush{{51, 51, 51}}, {300, 646, 160, 0}, centred);
    return document.save();
}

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
        const QString name = _name.trimmed(), course = _course.trimmed(), date = _date.trimmed();
        startAction([name, course, date]() -> QCoro::Task<QString> {
            if (name.isEmpty() || course.isEmpty())
                throw std::runtime_error("Enter a name and a course.");
            QCoro::Task<QString> save =
                saveAndOpen(makeCertificate(name, course, date), QStringLiteral("Certificate.pdf"));
            co_return co_await std::move(save);
        });
    }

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
