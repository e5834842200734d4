// Right-to-left labels under the application's style read whole at their
// reading start: Arabic letters reach past their advance at the right, and a
// label drawn flush to its right edge cut the first letter of each line. The
// room is kept, follows a switch of direction and of font, and leaves a
// label whose indent the code set as it is; a blank before a line break no
// longer pushes the line's start out of sight.

#include "app/ui/theme/app_theme.h"
#include "app/ui/theme/my_theme.h"
#include "app/ui/theme/settings_store.h"
#include "support/ink_gaps.h"
#include "support/screenshot.h"
#include "support/test_case.h"

#include <QLabel>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

class TestReadingEdge : public testsupport::TestCase {
    Q_OBJECT

    std::shared_ptr<MyTheme> _theme;

private slots:
    void initTestCase()
    {
        _theme = std::make_shared<MyTheme>(std::make_shared<MemorySettingsStore>());
        apptheme::applyTheme(*_theme);
    }

    void theFirstLetterReadsWhole_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("pixels");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<bool>("wraps");
        // The code dialog's lines, and first letters that reach furthest.
        QTest::newRow("your code") << QStringLiteral("رمز OTP الخاص بك [ الرقم المرجعي : HV-2041 ]") << 14
                                   << false << true;
        QTest::newRow("your code, blank before the break")
            << QStringLiteral("رمز OTP الخاص بك [ الرقم المرجعي : HV-2041 ] \nستنتهي صلاحيته خلال 1:59") << 12
            << false << true;
        QTest::newRow("heh lam, small") << QStringLiteral("هل أنت متأكد؟") << 12 << true << true;
    }
    void theFirstLetterReadsWhole()
    {
        QFETCH(QString, text);
        QFETCH(int, pixels);
        QFETCH(bool, bold);
        QFETCH(bool, wraps);
        QWidget window;
        window.setLayoutDirection(Qt::RightToLeft);
        auto *column = new QVBoxLayout(&window);
        auto *label = new QLabel(text);
        label->setWordWrap(wraps);
        QFont font = label->font();
        font.setPixelSize(pixels);
        font.setBold(bold);
        label->setFont(font);
        // Flush against nothing but its own edge: no room from the layout.
        column->setContentsMargins(0, 0, 0, 0);
        column->addWidget(label);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const testsupport::InkGaps gaps = testsupport::inkGaps(label);
        QVERIFY(gaps.left >= 0);
        QVERIFY2(gaps.right >= 1,
                 qPrintable(QStringLiteral("the ink reaches the right edge (%1 px room)").arg(gaps.right)));
        testsupport::shoot(&window, QStringLiteral("reading_edge_%1")
                                        .arg(QString::fromLatin1(QTest::currentDataTag()))
                                        .replace(QLatin1Char(' '), QLatin1Char('_')));
    }

    // The room is the indent, kept only while the label reads right to left,
    // sized to its font; the code's own indent stays.
    void theRoomFollowsDirectionAndFont()
    {
        QWidget window;
        auto *column = new QVBoxLayout(&window);
        auto *label = new QLabel(QStringLiteral("وحدات"));
        auto *set = new QLabel(QStringLiteral("وحدات"));
        set->setIndent(0);
        column->addWidget(label);
        column->addWidget(set);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(label->indent(), -1);
        window.setLayoutDirection(Qt::RightToLeft);
        QVERIFY(label->indent() > 0);
        const int small = label->indent();
        QFont large = label->font();
        large.setPixelSize(40);
        label->setFont(large);
        QVERIFY(label->indent() > small);
        QCOMPARE(set->indent(), 0);
        window.setLayoutDirection(Qt::LeftToRight);
        QCOMPARE(label->indent(), -1);
        QCOMPARE(set->indent(), 0);
    }
};

QTEST_MAIN(TestReadingEdge)
#include "test_reading_edge.moc"
