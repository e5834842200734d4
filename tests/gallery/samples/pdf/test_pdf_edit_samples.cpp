/*
 * Drives the annotations, encryption and form sample screens through their own widgets and checks
 * what comes out. A test that saves opens a view, sets its options, presses the button and reads
 * the PDF back from the fixture, to look into it with qpdf and the text reader. After an option
 * changes, the tests wait until no rebuild is pending, because a rebuild may replace the widgets.
 * The remaining tests stay on the screen and measure labels, radio buttons and the pixels of a
 * check box.
 */
#include "pdf_sample_support.h"

#include "gallery/samples/pdf/encryption.h"
#include "pdf/pdf_font.h"
#include "pdf/pdf_reader.h"
#include "support/test_case.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QStyle>
#include <QStyleOptionButton>
#include <QtTest>

namespace {

// Looks at the first page only, so the document must have at least one page. A page without
// /Annots gives an empty list, which is what the flattening test expects. The handles still refer
// to the document, so the QPDF has to outlive them.
std::vector<QPDFObjectHandle> pageAnnotations(QPDF &document)
{
    auto page = QPDFPageDocumentHelper(document).getAllPages().front().getObjectHandle();
    if (!page.hasKey("/Annots"))
        return {};
    return page.getKey("/Annots").getArrayAsVector();
}

// Integers and reals both come out as double, so 60 and 60.0 in the file compare equal. The order
// of the array is kept; an item that is not a number has no place here.
std::vector<double> numbers(QPDFObjectHandle array)
{
    std::vector<double> out;
    for (auto &item : array.getArrayAsVector())
        out.push_back(item.getNumericValue());
    return out;
}

// Inside a check box's indicator as drawn: pixels of the light box and pixels of
// a mark on it.
struct IndicatorInk {
    // Pixels with a gray above 200. Grays from 150 to 200 count as neither light nor mark, which
    // leaves out the blended pixels at a mark's edge.
    int light = 0;
    // Pixels with a gray below 150.
    int mark = 0;
};

// Asks the box's style where the indicator lies, renders the box to an image and sorts the pixels
// inside the indicator by their gray. The counts depend on the palette in force at the call, so a
// theme must be set before.
IndicatorInk indicatorInk(QCheckBox &box)
{
    // The option takes over the box's rectangle, state, palette and direction; without them the
    // style would place the indicator for an empty widget.
    QStyleOptionButton option;
    option.initFrom(&box);
    const QRect indicator = box.style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, &box);
    const QImage image = box.grab().toImage();
    const qreal ratio = image.devicePixelRatio();
    IndicatorInk ink;
    // Three pixels off each side keep the indicator's frame out of the count. An indicator 16 wide
    // at left 0 is read from column 3 to column 12, ten columns.
    const QRect inner = indicator.adjusted(3, 3, -3, -3);
    for (int x = inner.left(); x <= inner.right(); ++x) {
        for (int y = inner.top(); y <= inner.bottom(); ++y) {
            // The rectangle is in logical pixels and the image in device pixels. At a ratio of 2,
            // logical column 5 reads device column 10; one sample is taken per logical pixel, so
            // the counts do not grow with the ratio.
            const int gray = qGray(image.pixel(int(x * ratio), int(y * ratio)));
            ink.light += gray > 200 ? 1 : 0;
            ink.mark += gray < 150 ? 1 : 0;
        }
    }
    return ink;
}

} // namespace

class TestPdfEditSamples : public testsupport::TestCase {
    Q_OBJECT
private slots:
    // Saves the sample with flattening off and compares the annotations with fixed values, in the
    // order the page lists them.
    void annotationsAreAddedInOrderWithTheirAppearance()
    {
        PdfSampleFixture fixture;
        auto view = openSample(QStringLiteral("annotations"));
        QVERIFY(view);
        grabScreens(*view, QStringLiteral("annotations"));
        // Flattening must start switched off, or the saved page would have no annotations to look
        // at.
        QVERIFY(!view->findChild<QCheckBox *>(QStringLiteral("flattenAnnotation"))->isChecked());
        QVERIFY(pressAndWait(*view, QStringLiteral("Generate PDF")));
        auto document = pdf::qpdf_helpers::open(fixture.read(QStringLiteral("Annotations.pdf")));
        auto annotations = pageAnnotations(*document);
        QStringList kinds, texts;
        for (auto annotation : annotations) {
            kinds << QString::fromStdString(annotation.getKey("/Subtype").getName());
            texts << QString::fromStdString(annotation.getKey("/Contents").getUTF8Value());
            QCOMPARE(annotation.getKey("/BS").getKey("/W").getNumericValue(), 2.0);
            QCOMPARE(QString::fromStdString(annotation.getKey("/T").getUTF8Value()),
                     QStringLiteral("Lena Holm"));
            // The normal appearance has to be a stream of its own, so that a viewer can draw the
            // shape without building one from the other keys.
            QVERIFY(annotation.getKey("/AP").getKey("/N").isStream());
        }
        // This also proves that there are exactly four annotations: a mismatch ends the test here,
        // before the indexes 0 to 3 are used below.
        QCOMPARE(kinds, (QStringList{QStringLiteral("/Line"), QStringLiteral("/Circle"),
                                     QStringLiteral("/Square"), QStringLiteral("/Polygon")}));
        QCOMPARE(texts,
                 (QStringList{QStringLiteral("Introduction"), QStringLiteral("Page Number"),
                              QStringLiteral("Usage"), QStringLiteral("Chapter 1 Conceptual Overview")}));
        QCOMPARE(numbers(annotations[0].getKey("/L")), (std::vector<double>{60, 710, 187, 710}));
        QCOMPARE(numbers(annotations[0].getKey("/C")), (std::vector<double>{0, 0, 1}));
        // The ellipse's bounds are measured from the top of the 842-point page.
        QCOMPARE(numbers(annotations[1].getKey("/Rect")), (std::vector<double>{475, 27, 549, 71}));
        QCOMPARE(numbers(annotations[2].getKey("/Rect")), (std::vector<double>{57, 493, 565, 592}));
        const std::vector<double> vertices = numbers(annotations[3].getKey("/Vertices"));
        // Seven x and y pairs. The last pair, at 12 and 13, repeats the first, at 0 and 1, so the
        // outline ends where it began.
        QCOMPARE(vertices.size(), size_t(14));
        // The polygon's rectangle holds all its vertices, with room for the border.
        QCOMPARE(numbers(annotations[3].getKey("/Rect")), (std::vector<double>{81, 308, 534, 358}));
        QCOMPARE(vertices[0], vertices[12]);
        QCOMPARE(vertices[1], vertices[13]);
    }

    // The same sample with flattening on: the shapes must move from the annotation list into the
    // page's own content.
    void flatteningLeavesNoAnnotationButDrawsTheShapes()
    {
        PdfSampleFixture fixture;
        auto view = openSample(QStringLiteral("annotations"));
        view->findChild<QCheckBox *>(QStringLiteral("flattenAnnotation"))->click();
        // The click may rebuild the screen, so the box is looked up again afterwards and no
        // pointer is kept across the wait.
        QVERIFY(QTest::qWaitFor([&] { return !view->rebuildPending(); }));
        QVERIFY(view->findChild<QCheckBox *>(QStringLiteral("flattenAnnotation"))->isChecked());
        QVERIFY(pressAndWait(*view, QStringLiteral("Generate PDF")));
        const QByteArray bytes = fixture.read(QStringLiteral("Annotations.pdf"));
        auto document = pdf::qpdf_helpers::open(bytes);
        QVERIFY(pageAnnotations(*document).empty());
        auto page = QPDFPageDocumentHelper(*document).getAllPages().front();
        // Each flattened appearance becomes a form XObject that the page draws, so four shapes
        // leave four of them. The text check after it shows that an annotation's words are now
        // part of the page text.
        QCOMPARE(int(page.getFormXObjects().size()), 4);
        QVERIFY(
            pdf::reader::pageTexts(bytes).first().contains(QStringLiteral("Chapter 1 Conceptual Overview")));
    }

    // Two boxes on two screens, each in a light and a dark theme, make four rows; the theme is
    // added to the tag to keep the tags apart.
    void checkBoxesShowTheirTickInBothThemes_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("box");
        QTest::addColumn<bool>("dark");
        for (const bool dark : {false, true}) {
            const QByteArray theme = dark ? " dark" : " light";
            QTest::newRow("flatten annotation" + theme) << "annotations"
                                                        << "flattenAnnotation" << dark;
            QTest::newRow("newsletter" + theme) << "form"
                                                << "formNewsletter" << dark;
        }
    }
    // Measures the same box unticked and ticked under one palette. The dark palette is set before
    // the view opens, so that the screen is built with it.
    void checkBoxesShowTheirTickInBothThemes()
    {
        QFETCH(QString, key);
        QFETCH(QString, box);
        QFETCH(bool, dark);
        const QPalette original = QApplication::palette();
        if (dark) {
            QPalette palette = original;
            palette.setColor(QPalette::Window, QColor(0x20, 0x20, 0x20));
            palette.setColor(QPalette::WindowText, Qt::white);
            palette.setColor(QPalette::Base, QColor(0x2A, 0x2A, 0x2A));
            palette.setColor(QPalette::Text, Qt::white);
            QApplication::setPalette(palette);
        }
        auto view = openSample(key, {520, 760});
        // A toggle may rebuild the screen: the box shown is the one to look at.
        const auto shown = [&view, &box]() -> QCheckBox * {
            // Several boxes can be found under one name. The one not hidden within the view is
            // taken; isVisibleTo asks relative to the view, whether or not the view itself is on
            // the screen.
            for (auto *check : view->findChildren<QCheckBox *>(box)) {
                if (check->isVisibleTo(view.get()))
                    return check;
            }
            return nullptr;
        };
        QVERIFY(shown());
        // The two screens do not start alike: the flatten box begins unticked, while the form
        // saves its newsletter box as ticked. Unticking first gives both the same start.
        shown()->setChecked(false);
        QTRY_VERIFY(!view->rebuildPending());
        QVERIFY(shown() && !shown()->isChecked());
        const IndicatorInk off = indicatorInk(*shown());
        shown()->setChecked(true);
        QTRY_VERIFY(!view->rebuildPending());
        QVERIFY(shown() && shown()->isChecked());
        const IndicatorInk on = indicatorInk(*shown());
        grabScreens(*view, box + (dark ? QStringLiteral("_ticked_dark") : QStringLiteral("_ticked_light")));
        // The palette belongs to the whole application. It is put back only after both
        // measurements and the screenshot, which need it, and before the checks on the ink, since
        // a failing check leaves the test at once.
        QApplication::setPalette(original);
        // A light box either way; a mark on it only when ticked.
        QVERIFY2(off.light > 0 && off.mark == 0,
                 qPrintable(QStringLiteral("%1/%2").arg(off.light).arg(off.mark)));
        // More than four dark samples are asked for, so that a stray dark pixel or two is not
        // taken for a tick.
        QVERIFY2(on.light > 0 && on.mark > 4, qPrintable(QStringLiteral("%1/%2").arg(on.light).arg(on.mark)));
    }

    // The option is the text of the radio button to choose; v, r and length are the values
    // expected in the file's encryption dictionary, the length in bits.
    void encryptionGivesTheChosenAlgorithm_data()
    {
        QTest::addColumn<QString>("option");
        QTest::addColumn<int>("v");
        QTest::addColumn<int>("r");
        QTest::addColumn<int>("length");
        // Revision 2 keeps reading by screen readers under the copying permission,
        // which no choice grants; every later revision allows the readers.
        QTest::addColumn<bool>("screenReaders");
        QTest::newRow("40-bit RC4") << QStringLiteral("40-bit RC4") << 1 << 2 << 40 << false;
        QTest::newRow("128-bit RC4") << QStringLiteral("128-bit RC4") << 2 << 3 << 128 << true;
        QTest::newRow("128-bit AES") << QStringLiteral("128-bit AES") << 4 << 4 << 128 << true;
        // The weak revision 5 is never written: both 256-bit choices are revision 6.
        QTest::newRow("256-bit AES") << QStringLiteral("256-bit AES (Revision 6)") << 5 << 6 << 256 << true;
        QTest::newRow("256-bit AES R6") << QStringLiteral("256-bit AES Revision 6") << 5 << 6 << 256 << true;
    }
    // Encrypts with one choice, then opens the result with no password, the user's and the owner's
    // in turn.
    void encryptionGivesTheChosenAlgorithm()
    {
        QFETCH(QString, option);
        QFETCH(int, v);
        QFETCH(int, r);
        QFETCH(int, length);
        QFETCH(bool, screenReaders);
        PdfSampleFixture fixture;
        auto view = openSample(QStringLiteral("encryption"));
        QVERIFY(chooseOption(*view, option));
        QVERIFY(QTest::qWaitFor([&] { return !view->rebuildPending(); }));
        QVERIFY(pressAndWait(*view, QStringLiteral("Encrypt PDF")));
        const QByteArray bytes = fixture.read(QStringLiteral("EncryptedPDF.pdf"));
        const QString user = QString::fromLatin1(encryption::kDemoUserPassword);
        const QString owner = QString::fromLatin1(encryption::kDemoOwnerPassword);

        // Without a password both qpdf and the text reader must refuse the file; a file that
        // opened here would not need the user password at all.
        QVERIFY_THROWS_EXCEPTION(pdf::PdfError, pdf::qpdf_helpers::open(bytes));
        QVERIFY_THROWS_EXCEPTION(pdf::PdfError, pdf::reader::pageTexts(bytes));

        auto asUser = pdf::qpdf_helpers::open(bytes, user);
        int R = 0, P = 0, V = 0;
        QPDF::encryption_method_e stream, string, file;
        // The call fills in R, P and V, in that order, and returns false for a file that is not
        // encrypted. Only R and V are compared.
        QVERIFY(asUser->isEncrypted(R, P, V, stream, string, file));
        QCOMPARE(V, v);
        QCOMPARE(R, r);
        auto encrypt = asUser->getTrailer().getKey("/Encrypt");
        // The key length may be left out of the dictionary, and then it is 40 bits, so a missing
        // entry still matches the 40-bit row.
        const int keyLength = encrypt.hasKey("/Length") ? encrypt.getKey("/Length").getIntValueAsInt() : 40;
        QCOMPARE(keyLength, length);
        // The same permissions under every choice: printing, also at full quality,
        // and nothing else.
        QVERIFY(asUser->allowPrintHighRes());
        QVERIFY(asUser->allowPrintLowRes());
        QCOMPARE(asUser->allowAccessibility(), screenReaders);
        QVERIFY(!asUser->allowExtractAll());
        QVERIFY(!asUser->allowModifyAssembly());
        QVERIFY(!asUser->allowModifyForm());
        QVERIFY(!asUser->allowModifyAnnotation());
        QVERIFY(!asUser->allowModifyOther());
        QVERIFY(!asUser->allowModifyAll());
        // Shows that the user password does not open the file with the owner's rights too.
        QVERIFY(!asUser->ownerPasswordMatched());
        QVERIFY(
            pdf::reader::pageTexts(bytes, user).first().contains(QStringLiteral("Credit Card Statement")));

        // The owner password opens it as the owner (qpdf's allow* report the stored
        // user permissions whatever password opened the file).
        auto asOwner = pdf::qpdf_helpers::open(bytes, owner);
        QVERIFY(asOwner->ownerPasswordMatched());
        QVERIFY(
            pdf::reader::pageTexts(bytes, owner).first().contains(QStringLiteral("Credit Card Statement")));
    }

    void encryptionScreenShowsBothPasswordsAndStartsAt256BitAes()
    {
        auto view = openSample(QStringLiteral("encryption"));
        grabScreens(*view, QStringLiteral("encryption"));
        QStringList shown;
        for (auto *label : view->findChildren<QLabel *>(QStringLiteral("passwordValue")))
            shown << label->text();
        QCOMPARE(shown, (QStringList{QStringLiteral("quillfen@507"), QStringLiteral("quelbarnit")}));
        // Comparing the state with the text on each button checks both sides at once: the named
        // choice is on and the others are off.
        for (auto *option : view->findChildren<QRadioButton *>())
            QCOMPARE(option->isChecked(), option->text() == QStringLiteral("256-bit AES (Revision 6)"));
        // The description promises what the choices write.
        const QString description = view->findChild<QLabel *>(QStringLiteral("pdfDescription"))->text();
        QVERIFY(description.contains(QStringLiteral("Both 256-bit AES choices write")));
        QVERIFY(description.contains(QStringLiteral("Revision 5 is weak")));
    }

    // At 801 pixels wide each of the five choices must lie wholly inside the view and be at least
    // as wide as its size hint, so that no label is cut off.
    void encryptionChoicesFitTheirRowJustOver800()
    {
        auto view = openSample(QStringLiteral("encryption"), {801, 600});
        const auto options = view->findChildren<QRadioButton *>();
        QCOMPARE(options.size(), 5);
        for (QRadioButton *option : options) {
            const QRect shown(option->mapTo(view.get(), QPoint(0, 0)), option->size());
            QVERIFY2(view->rect().contains(shown), qPrintable(option->text()));
            QVERIFY2(option->width() >= option->sizeHint().width(), qPrintable(option->text()));
        }
    }

    // Measures the visible space between a password's heading and its value, with the layout
    // running either way.
    void passwordHeadingsKeepAGapToTheirValueInBothDirections()
    {
        for (const auto direction : {Qt::LeftToRight, Qt::RightToLeft}) {
            auto view = openSample(QStringLiteral("encryption"), {520, 720}, direction);
            const auto values = view->findChildren<QLabel *>(QStringLiteral("passwordValue"));
            QCOMPARE(values.size(), 2);
            for (QLabel *value : values) {
                QLabel *heading = nullptr;
                // The heading has no object name to search for, so it is found as the other label
                // under the same parent.
                for (auto *label : value->parentWidget()->findChildren<QLabel *>()) {
                    if (label != value)
                        heading = label;
                }
                QVERIFY(heading);
                QVERIFY(heading->text().endsWith(QLatin1Char(':')));
                // The gap between the heading's text and the value's, whichever side it is on.
                const QFontMetrics metrics(heading->font());
                // A label can be wider than its text, so the text's own width is used. Left to
                // right, a heading at 10 with 60 pixels of text and a value starting at 78 give a
                // gap of 8; right to left, the same is counted from the right edges.
                const int headingText = metrics.horizontalAdvance(heading->text());
                const int gap = direction == Qt::LeftToRight
                                    ? value->geometry().left() - (heading->geometry().left() + headingText)
                                    : heading->geometry().right() - headingText - value->geometry().right();
                QVERIFY2(gap >= 3, qPrintable(QStringLiteral("%1 px").arg(gap)));
            }
        }
    }
};

// The generated main creates the application object that the widgets need. The moc file is
// included after it because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestPdfEditSamples)
#include "test_pdf_edit_samples.moc"
