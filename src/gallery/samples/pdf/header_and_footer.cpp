/*
 * Lays out a book chapter as a PDF with contents, bookmarks, header and footer, and offers a
 * button that saves and opens it. In makeBook() each text block returns the page and bounds it
 * ended with, after() turns those into a Cursor, and the next block starts there. The contents
 * page is created early but filled as the chapter grows, because an entry needs the page and
 * height of a heading already drawn. The entries follow one another through the shared variable
 * entry, so the order of the heading() calls is the order of the contents.
 */
#include "gallery/samples/pdf/header_and_footer.h"

#include "gallery/samples/pdf/book_content.h"
#include "gallery/samples/pdf/helper/pdf_assets.h"
#include "gallery/samples/pdf/helper/pdf_sample_frame.h"

#include "pdf/pdf_layout.h"

#include <cmath>

namespace header_and_footer {

namespace {

using namespace pdf;

QByteArray _readImageData(const QString &name)
{
    return pdf_samples::readPdfAsset(QStringLiteral("images/pdf/") + name);
}

// Draws one block in one of three looks: 24 point centred for a main title, 18 point bold for
// another title, 13 point justified for body text. mainTitle has no effect without isTitle.
// Callers go on from the returned page and bounds, not from the page they passed in.
PdfLayoutResult _addParagraph(PdfPage &page, const QString &text, const QRectF &bounds, bool isTitle,
                              bool mainTitle = false)
{
    PdfFont font = PdfFont::standard(PdfFontFamily::Helvetica, 13);
    PdfStringFormat format{PdfTextAlignment::Justify, PdfVerticalAlignment::Top};
    if (isTitle && mainTitle) {
        font = PdfFont::standard(PdfFontFamily::Helvetica, 24);
        format.alignment = PdfTextAlignment::Center;
    } else if (isTitle) {
        font = PdfFont::standard(PdfFontFamily::Helvetica, 18, PdfFontStyle::Bold);
    }
    return PdfTextElement(text, font, PdfBrush::black(), format).draw(page, bounds);
}

// One contents entry: its page number (that of the heading's page), the title
// with a dot leader, and a link over the entry to the heading.
PdfLayoutResult _addTableOfContents(PdfPage &page, const QString &title, const QRectF &bounds, bool isTitle,
                                    const PdfPage &targetPage, double targetY)
{
    const PdfFont font =
        PdfFont::standard(PdfFontFamily::Helvetica, 13, isTitle ? PdfFontStyle::Bold : PdfFontStyle::Regular);
    const double y = bounds.y();
    // index() counts from 0, so the printed number is one more. It is drawn as fixed text: a page
    // inserted before the target later on would make it out of date.
    page.graphics().drawString(QString::number(targetPage.index() + 1), font, PdfBrush::black(),
                               {480, y + 5, bounds.width(), bounds.height()});
    const double left = isTitle ? bounds.x() : bounds.x() + 20;
    QString text = title + QLatin1Char(' ');
    // v estimates where the line ends: the rounded title width plus the entry's left edge, 20 for
    // a main title and 40 for an indented one. Each dot counts 3.614 until 470 is reached, short
    // of the number at 480. An indented title 100 wide starts at 140 and gets 92 dots; one that
    // already reaches 470 gets none.
    double v = std::round(font.measureWidth(title)) + (isTitle ? 20 : 40);
    while (v < 470) {
        text += QLatin1Char('.');
        v += 3.614;
    }
    const PdfLayoutResult result =
        PdfTextElement(text, font).draw(page, {left, y + 5, bounds.width(), bounds.height()});
    // The link covers the entry as laid out, with its page number.
    const QRectF entry = result.bounds;
    // The width is worked out from the right edge: with the entry at 20 and a number 7 wide it is
    // 480 + 7 - 20 = 467, so the link ends where the number does.
    page.addDocumentLink(QRectF(entry.x(), entry.y(),
                                480 + font.measureWidth(QString::number(targetPage.index() + 1)) - entry.x(),
                                entry.height()),
                         targetPage, {20, targetY});
    return result;
}

// Where the next block starts. The page belongs to the document and is not owned here.
struct Cursor {
    PdfPage *page;
    double y;
};

// Text ending at 300 with a gap of 20 leads to 320 on the page where it ended.
Cursor after(const PdfLayoutResult &result, double gap)
{
    return {result.page, result.bounds.bottom() + gap};
}

} // namespace

QByteArray makeBook()
{
    const book_content::Book &book = book_content::book();
    PdfDocument document;
    document.setTitle(book.title);

    // The cover and the title page are added before the section, which keeps them free of its
    // header and footer.
    PdfPage &cover = document.addPage();
    cover.graphics().drawImage(PdfBitmap(_readImageData(QStringLiteral("cover.jpg"))), {50, 50, 425, 642});

    PdfPage &titlePage = document.addPage();
    const double titleWidth = titlePage.clientSize().width();
    const double titleHeight = titlePage.clientSize().height();
    const PdfStringFormat centred{PdfTextAlignment::Center, PdfVerticalAlignment::Top};
    titlePage.graphics().drawString(book.title, PdfFont::standard(PdfFontFamily::TimesRoman, 30),
                                    PdfBrush::black(), {0, 60, titleWidth, titleHeight}, centred);
    titlePage.graphics().drawImage(PdfBitmap(_readImageData(QStringLiteral("rule.jpg"))), {40, 110, 435, 5});
    titlePage.graphics().drawString(QStringLiteral("By\r\n") + book.author,
                                    PdfFont::standard(PdfFontFamily::Helvetica, 16, PdfFontStyle::Bold),
                                    PdfBrush::black(), {0, 130, titleWidth, titleHeight}, centred);
    titlePage.graphics().drawString(QStringLiteral("Foreword by ") + book.forewordBy,
                                    PdfFont::standard(PdfFontFamily::Helvetica, 20), PdfBrush::black(),
                                    {0, 220, titleWidth, titleHeight}, centred);

    PdfSection &section = document.addSection();
    PdfPage &contents = section.addPage();
    _addParagraph(contents, QStringLiteral("Table of Contents"),
                  {20, 60, 495, contents.clientSize().height()}, true, true);

    auto top = std::make_shared<PdfPageTemplate>(QRectF(0, 0, 515, 50));
    top->graphics().setTransparency(0.6);
    top->graphics().drawString(book.title, PdfFont::standard(PdfFontFamily::Helvetica, 10), PdfBrush::black(),
                               {0, 0, 515, 50}, {PdfTextAlignment::Right, PdfVerticalAlignment::Middle});
    top->graphics().drawLine(PdfPen::grey(), {0, 49}, {515, 49});
    section.setTop(top);
    auto bottom = std::make_shared<PdfPageTemplate>(QRectF(0, 0, 515, 50));
    bottom->graphics().setTransparency(0.6);
    // The placeholders stand for fields whose values differ from page to page, so one template
    // serves them all.
    bottom->graphics().drawCompositeField(
        QStringLiteral("Page {0} of {1}"), {PdfPageField::PageNumber, PdfPageField::PageCount},
        PdfFont::standard(PdfFontFamily::Helvetica, 8), PdfBrush::black(), {450, 35});
    section.setBottom(bottom);

    PdfPage &pageA = document.addPage();
    const double h = pageA.clientSize().height();
    const double contentsH = contents.clientSize().height();

    // A heading with its contents entry (placed under the previous one) and bookmark.
    PdfLayoutResult entry{&contents, QRectF(20, 110, 470, 0)};
    // The first entry starts at 110, under the contents title; later ones start at the bottom of
    // the entry before.
    bool firstEntry = true;
    auto heading = [&](Cursor at, const QString &text, bool mainTitle, PdfBookmark *parent) {
        // The heading has to be drawn first: its result holds the page and the y that the contents
        // entry and the bookmark point to.
        const PdfLayoutResult result = _addParagraph(*at.page, text, {20, at.y, 495, h}, true, mainTitle);
        const double entryY = firstEntry ? 110 : entry.bounds.bottom();
        entry = _addTableOfContents(*entry.page, text, {20, entryY, 470, contentsH}, mainTitle, *result.page,
                                    result.bounds.y());
        firstEntry = false;
        // Without a parent the bookmark goes to the top level. The returned pointer lets a heading
        // be the parent of later ones, as Chapter 1 is from "Header" to "Summary".
        PdfBookmark *mark = parent ? &parent->add(text, *result.page, result.bounds.topLeft())
                                   : &document.addBookmark(text, *result.page, result.bounds.topLeft());
        return std::make_pair(result, mark);
    };
    auto paragraph = [&](Cursor at, const QString &text) {
        return _addParagraph(*at.page, text, {20, at.y, 495, h}, false);
    };

    const PdfLayoutResult introduction =
        heading({&pageA, 25}, QStringLiteral("Introduction"), true, nullptr).first;
    PdfLayoutResult last = paragraph(after(introduction, 20), book.introduction);
    const PdfLayoutResult standard =
        heading(after(last, 25), QStringLiteral("The PDF Standard"), false, nullptr).first;
    last = paragraph(after(standard, 20), book.standard);
    auto [chapter, chapterMark] =
        heading(after(last, 25), QStringLiteral("Chapter 1 Conceptual Overview"), true, nullptr);
    last = paragraph(after(chapter, 20), book.chapter);

    // The picture takes the top 600 of a new page, and the caption starts 20 below it.
    PdfPage &pageB = document.addPage();
    pageB.graphics().drawImage(PdfBitmap(_readImageData(QStringLiteral("structure.jpg"))), {10, 0, 495, 600});
    paragraph({&pageB, 620}, book.caption);

    PdfPage &pageC = document.addPage();
    const PdfLayoutResult header = heading({&pageC, 15}, QStringLiteral("Header"), false, chapterMark).first;
    last = paragraph(after(header, 20), book.header);
    const PdfLayoutResult body = heading(after(last, 25), QStringLiteral("Body"), false, chapterMark).first;
    last = paragraph(after(body, 20), book.body);

    PdfPage &pageD = document.addPage();
    pageD.graphics().drawImage(PdfBitmap(_readImageData(QStringLiteral("xref.jpg"))), {20, 0, 300, 400});
    const PdfLayoutResult xref =
        heading({&pageD, 425}, QStringLiteral("Cross-Reference Table"), false, chapterMark).first;
    last = paragraph(after(xref, 20), book.crossReference);
    const PdfLayoutResult trailer =
        heading(after(last, 25), QStringLiteral("Trailer"), false, chapterMark).first;
    last = paragraph(after(trailer, 20), book.trailer);
    const PdfLayoutResult summary =
        heading(after(last, 25), QStringLiteral("Summary"), false, chapterMark).first;
    last = paragraph(after(summary, 20), book.summary);
    // The figure goes where the summary ended; when it does not fit there, on the next page.
    Cursor figure = after(last, 20);
    // On a page 700 high a start at 280 fits, since it ends at 680; a start at 320 would end at
    // 720, so the figure moves to the top of the next page.
    if (figure.y + 400 > figure.page->clientSize().height())
        figure = {&document.nextPage(*figure.page), 0};
    figure.page->graphics().drawImage(PdfBitmap(_readImageData(QStringLiteral("trailer.jpg"))),
                                      {20, figure.y, 495, 400});
    return document.save();
}

namespace {

class _HeaderAndFooterPdfState : public pdf_samples::PdfSampleState {
public:
    QWidget *build() override
    {
        pdf_samples::PdfScreen screen = makeScreen();
        screen.addDescription(
            QStringLiteral("This sample shows how to create a PDF document with a header and "
                           "footer. Also, the generated PDF document contains hyperlinks, "
                           "bookmarks, and table of contents."));
        screen.addGap(20);
        screen.addButtons({{QStringLiteral("Generate PDF"), [this] { _generatePDF(); }}});
        addStatus(screen);
        return screen.finish(false);
    }

private:
    void _generatePDF()
    {
        // makeBook() runs inside the task, so an exception from it reaches the handler in _run()
        // and shows as a failure in the status line.
        startAction([]() -> QCoro::Task<QString> {
            QByteArray bytes = makeBook();
            QCoro::Task<QString> save = saveAndOpen(std::move(bytes), QStringLiteral("HeaderAndFooter.pdf"));
            co_return co_await std::move(save);
        });
    }
};

} // namespace

} // namespace header_and_footer

std::unique_ptr<ViewState> HeaderAndFooterPdf::createState() const
{
    return std::make_unique<header_and_footer::_HeaderAndFooterPdfState>();
}
