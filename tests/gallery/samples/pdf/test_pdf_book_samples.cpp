/*
 * Qt Test cases that drive three PDF samples through their widgets and check what comes out. The
 * interactive cases create a PdfSampleFixture, open a sample view, press one of its buttons, then
 * inspect the files written or the result dialog. Expected values come from reading the PDF itself
 * with pdf::reader and qpdf, so page counts and match counts are not hard-coded. The bookmark case
 * opens no view: it checks the bundled pdf_explained.pdf asset directly, using the
 * anonymous-namespace helpers to turn qpdf page objects into page indexes.
 */
#include "pdf_sample_support.h"

#include "gallery/samples/pdf/helper/pdf_assets.h"
#include "pdf/pdf_reader.h"
#include "support/test_case.h"

#include <qpdf/QPDFOutlineDocumentHelper.hh>

#include <QRegularExpression>
#include <QtTest>

namespace {

// Plain copy of one bookmark and its subtree, so tests can compare values without qpdf handles.
// The page is a zero-based index, or -1 when the target matches no page.
struct Outline {
    QString title;
    int page;
    QList<Outline> children;
    std::vector<double> color;
};

// Copies a bookmark level and recurses through getKids() for the levels below; an item without
// kids gets an empty list, which ends the recursion.
QList<Outline> outlines(QPDF &document, std::vector<QPDFOutlineObjectHelper> items)
{
    QPDFPageDocumentHelper pages(document);
    const auto all = pages.getAllPages();
    QList<Outline> out;
    for (auto &item : items) {
        int index = -1;
        const QPDFObjectHandle target = item.getDestPage();
        for (size_t i = 0; i < all.size(); ++i) {
            // Handles are only wrappers, so two of them denote the same page when object and
            // generation numbers agree.
            if (all[i].getObjectHandle().getObjGen() == target.getObjGen())
                index = int(i);
        }
        std::vector<double> color;
        for (auto &value : item.getObjectHandle().getKey("/C").getArrayAsVector())
            color.push_back(value.getNumericValue());
        out << Outline{QString::fromStdString(item.getTitle()), index, outlines(document, item.getKids()),
                       color};
    }
    return out;
}

int pageOfObject(QPDF &document, QPDFObjectHandle page)
{
    const auto all = QPDFPageDocumentHelper(document).getAllPages();
    for (size_t i = 0; i < all.size(); ++i) {
        if (all[i].getObjectHandle().getObjGen() == page.getObjGen())
            return int(i);
    }
    return -1;
}

// QString::count also counts overlapping matches, so "aa" occurs twice in "aaa".
int occurrences(const QString &text, const QString &needle)
{
    return int(text.count(needle, Qt::CaseInsensitive));
}

} // namespace

class TestPdfBookSamples : public testsupport::TestCase {
    Q_OBJECT
private slots:
    void headerAndFooterFooterCountsEveryPageFromTheContentsPage()
    {
        PdfSampleFixture fixture;
        auto view = openSample(QStringLiteral("header_and_footer"));
        QVERIFY(view);
        grabScreens(*view, QStringLiteral("header_and_footer"));
        QVERIFY(pressAndWait(*view, QStringLiteral("Generate PDF")));
        QCOMPARE(fixture.launcher->opened, QStringList{fixture.path(QStringLiteral("HeaderAndFooter.pdf"))});
        const QStringList pages = pdf::reader::pageTexts(fixture.read(QStringLiteral("HeaderAndFooter.pdf")));
        const int count = int(pages.size());
        // This minimum also makes the fixed indexes 0 and 1 below valid.
        QVERIFY2(count >= 7, qPrintable(QString::number(count)));
        for (int i = 0; i < 2; ++i)
            QVERIFY2(!pages[i].contains(QStringLiteral("Page ")), qPrintable(pages[i]));
        // The first two pages carry no footer but still count in the numbering: with 7 pages,
        // index 2 must read "Page 3 of 7" and the last "Page 7 of 7".
        for (int i = 2; i < count; ++i) {
            QVERIFY2(pages[i].contains(QStringLiteral("Page %1 of %2").arg(i + 1).arg(count)),
                     qPrintable(pages[i]));
            QVERIFY(pages[i].contains(QStringLiteral("PDF Explained")));
        }
        QVERIFY(view->findChild<QLabel *>(QStringLiteral("pdfStatus"))
                    ->text()
                    .contains(QStringLiteral("HeaderAndFooter.pdf")));
    }

    void headerAndFooterBookmarksAndContentsFollowTheLayout()
    {
        const QByteArray bytes = pdf_samples::readPdfAsset(QStringLiteral("assets/pdf/pdf_explained.pdf"));
        auto document = pdf::qpdf_helpers::open(bytes);
        QPDFOutlineDocumentHelper helper(*document);
        const QList<Outline> tree = outlines(*document, helper.getTopLevelOutlines());
        // Must pass before tree[0] to tree[2] are read, since QCOMPARE leaves the test on a
        // mismatch.
        QCOMPARE(tree.size(), 3);
        QCOMPARE(tree[0].title, QStringLiteral("Introduction"));
        QCOMPARE(tree[1].title, QStringLiteral("The PDF Standard"));
        QCOMPARE(tree[2].title, QStringLiteral("Chapter 1 Conceptual Overview"));
        QStringList children;
        for (const Outline &child : tree[2].children) {
            children << child.title;
            QCOMPARE(child.color, (std::vector<double>{0, 0, 0}));
        }
        QCOMPARE(children, (QStringList{QStringLiteral("Header"), QStringLiteral("Body"),
                                        QStringLiteral("Cross-Reference Table"), QStringLiteral("Trailer"),
                                        QStringLiteral("Summary")}));

        // Every bookmark, link and printed page number leads to the heading's page.
        const QStringList pages = pdf::reader::pageTexts(bytes);
        // Flattens the tree into reading order: three top-level entries, then the five children of
        // the last one. Appending at the end keeps the order only because those children belong to
        // the final entry. The loop below pairs entry i with link i, so this order matters.
        QList<Outline> flat = tree.mid(0, 3);
        flat += tree[2].children;
        const QString contents = pages[2];
        auto links = QPDFPageDocumentHelper(*document).getAllPages()[2].getAnnotations("/Link");
        QCOMPARE(int(links.size()), flat.size());
        // Starts above any real coordinate so that the first link passes the ordering check.
        double previousTop = 1e9;
        for (int i = 0; i < flat.size(); ++i) {
            const Outline &mark = flat[i];
            QVERIFY2(pages[mark.page].contains(mark.title), qPrintable(mark.title));
            // The title is escaped to match literally; after it come a space, any run of dots,
            // optional whitespace and the captured number. An entry printed as "Body ..... 5"
            // captures 5, which must belong to a bookmark with page index 4.
            const QRegularExpression entry(QRegularExpression::escape(mark.title) +
                                           QStringLiteral(" \\.*\\s*(\\d+)"));
            const auto match = entry.match(contents);
            QVERIFY2(match.hasMatch(), qPrintable(mark.title));
            QCOMPARE(match.captured(1).toInt(), mark.page + 1);
            // The first element of an explicit destination array is the target page object, which
            // is mapped back to an index here.
            auto dest = links[size_t(i)].getObjectHandle().getKey("/Dest");
            QCOMPARE(pageOfObject(*document, dest.getArrayItem(0)), mark.page);
            // Links run down the page in the entries' order, one line high, each
            // over its entry's title (Qt PDF measures from the page's top).
            const auto rect = links[size_t(i)].getRect();
            // PDF y coordinates grow upwards, so each link further down the page needs a smaller
            // top edge.
            QVERIFY(rect.ury < previousTop);
            QVERIFY(rect.ury - rect.lly < 20);
            previousTop = rect.ury;
            // A title also occurs on its own page, so only the hit on the contents page, index 2,
            // is kept. The rectangle stays null if there is none.
            QRectF title;
            for (const auto &page : pdf::reader::findText(bytes, mark.title)) {
                if (page.page == 2)
                    title = page.bounds.first();
            }
            QVERIFY2(!title.isNull(), qPrintable(mark.title));
            // Flips the link into top-down coordinates with 842 as the page height: a link from y
            // 685 to 700 becomes a rectangle at y 142, 15 high.
            const QRectF link(rect.llx, 842 - rect.ury, rect.urx - rect.llx, rect.ury - rect.lly);
            // Testing the centre tolerates text bounds that reach slightly past the link's edges.
            QVERIFY2(link.contains(title.center()), qPrintable(mark.title));
        }
    }

    void textExtractionShowsEveryPageInOrderAndWritesNothing()
    {
        PdfSampleFixture fixture;
        auto view = openSample(QStringLiteral("text_extraction"));
        QVERIFY(view);
        grabScreens(*view, QStringLiteral("text_extraction"));
        QVERIFY(pressAndWait(*view, QStringLiteral("Extract Text")));
        QDialog *dialog = resultDialog();
        QVERIFY(dialog);
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Extracted text"));
        grabScreens(*dialog, QStringLiteral("text_extraction_dialog"));
        const QString text = resultText(dialog);
        const qsizetype introduction = text.indexOf(QStringLiteral("Introduction"));
        const qsizetype trailer = text.indexOf(QStringLiteral("The trailer closes the file"));
        // Searches from the end because the contents page already lists "Summary" ahead of the
        // trailer text. The chained comparisons below also reject a missing string, whose index is
        // -1.
        const qsizetype summary = text.lastIndexOf(QStringLiteral("Summary"));
        QVERIFY(introduction >= 0 && trailer > introduction && summary > trailer);
        QVERIFY(QDir(fixture.folder.path()).entryList(QDir::Files).isEmpty());
        buttonNamed(*dialog, QStringLiteral("Close"))->click();
        // Polls for up to two seconds, so the dialog need not vanish within the click itself.
        QVERIFY(QTest::qWaitFor([] { return resultDialog() == nullptr; }, 2000));
    }

    void textExtractionViewTemplateSavesTheTemplateUnchanged()
    {
        PdfSampleFixture fixture;
        auto view = openSample(QStringLiteral("text_extraction"));
        QVERIFY(pressAndWait(*view, QStringLiteral("View Template")));
        QCOMPARE(fixture.read(QStringLiteral("pdf_explained.pdf")),
                 pdf_samples::readPdfAsset(QStringLiteral("assets/pdf/pdf_explained.pdf")));
    }

    // Qt Test calls this first and runs the test of the same name once per row. An empty needle
    // means the field keeps its initial text.
    void findTextCountsMatchesPerPage_data()
    {
        QTest::addColumn<QString>("needle");
        QTest::newRow("initial PDF") << QString();
        QTest::newRow("lower case") << QStringLiteral("trailer");
        QTest::newRow("absent") << QStringLiteral("zebra");
    }
    void findTextCountsMatchesPerPage()
    {
        QFETCH(QString, needle);
        PdfSampleFixture fixture;
        auto view = openSample(QStringLiteral("find_text"));
        auto *field = view->findChild<QLineEdit *>(QStringLiteral("findTextField"));
        QVERIFY(field);
        QCOMPARE(field->text(), QStringLiteral("PDF"));
        if (!needle.isEmpty())
            field->setText(needle);
        else
            needle = field->text();
        QVERIFY(pressAndWait(*view, QStringLiteral("Find Text")));
        QDialog *dialog = resultDialog();
        QVERIFY(dialog);
        const QString shown = resultText(dialog);
        const QStringList pages = pdf::reader::pageTexts(
            pdf_samples::readPdfAsset(QStringLiteral("assets/pdf/pdf_explained.pdf")));
        int total = 0;
        for (int i = 0; i < pages.size(); ++i) {
            const int expected = occurrences(pages[i], needle);
            total += expected;
            // A page's line must appear exactly when it has matches. The newline stops "Page 1: 1"
            // from matching inside "Page 1: 12"; endsWith covers a last line that has no newline.
            QCOMPARE(shown.contains(QStringLiteral("Page %1: %2\n").arg(i + 1).arg(expected)) ||
                         shown.endsWith(QStringLiteral("Page %1: %2").arg(i + 1).arg(expected)),
                     expected > 0);
        }
        if (total == 0)
            QVERIFY(shown.contains(QStringLiteral("was not found")));
        else
            QVERIFY(shown.contains(QStringLiteral("found %1 times").arg(total)));
        dialog->close();
    }
};

// The test class is declared in a .cpp file, so its moc output has to be included here for
// Q_OBJECT to link.
QTEST_MAIN(TestPdfBookSamples)
#include "test_pdf_book_samples.moc"
