// The texts of the shared bodies that stand in for a list or a report while
// it is empty, has failed or loads (the report areas, the status bodies of
// the lists and of the dashboards' screens, the failure label): a text of
// the client's tables shown in one language reads in the next one after a
// live switch, from any language to any other, not only from English; a
// server's own text stays as sent.

#include "app/l10n/localization_scope.h"
#include "app/ui/view/dashboard/snapshot_widgets.h"
#include "app/ui/widget/message_label.h"
#include "app/ui/widget/report_status_area.h"
#include "app/ui/widget/status_body.h"
#include "app/ui/widget/status_stack.h"
#include "support/test_case.h"

#include <QLabel>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

namespace {

using Text = QString (AppLocalizations::*)() const;

enum class Body { reportArea, statusBody, statusStack, snapshotBody, messageLabel };

// Shows a text on one kind of body; returns the label that shows it.
QLabel *show(Body body, QWidget *host, const QString &text)
{
    switch (body) {
    case Body::reportArea: {
        auto *area = new ReportStatusArea(host);
        host->layout()->addWidget(area);
        area->showMessage(text);
        return area->messageLabel();
    }
    case Body::statusBody: {
        auto *status = new StatusBody(new QWidget, host);
        host->layout()->addWidget(status);
        status->show(LoadStatus<>::empty(), text);
        return status->textLabel();
    }
    case Body::statusStack: {
        auto *stack = new StatusStack(host);
        host->layout()->addWidget(stack);
        stack->showMessage(text);
        return stack->findChild<QLabel *>(QStringLiteral("statusMessage"));
    }
    case Body::snapshotBody: {
        auto *status = new snapshot_widgets::StatusBody(2, 40, nullptr, host);
        host->layout()->addWidget(status);
        status->showText(text);
        return status->findChild<QLabel *>(QStringLiteral("statusText"));
    }
    case Body::messageLabel: {
        auto *label = new MessageLabel(QString(), host);
        host->layout()->addWidget(label);
        label->setMessage(text);
        return label;
    }
    }
    return nullptr;
}

std::unique_ptr<AppLocalizations> table(QLocale::Language language)
{
    return lookupAppLocalizations(QLocale(language));
}

} // namespace

Q_DECLARE_METATYPE(Body)
Q_DECLARE_METATYPE(Text)

class TestStatusTexts : public testsupport::TestCase {
    Q_OBJECT

private slots:
    void aTableTextFollowsEverySwitch_data()
    {
        QTest::addColumn<Body>("body");
        QTest::addColumn<Text>("text");
        QTest::addColumn<QLocale::Language>("from");
        QTest::addColumn<QLocale::Language>("to");
        const struct {
            const char *name;
            Body body;
        } bodies[] = {{"report area", Body::reportArea},
                      {"status body", Body::statusBody},
                      {"status stack", Body::statusStack},
                      {"dashboards' body", Body::snapshotBody},
                      {"failure label", Body::messageLabel}};
        for (const auto &[name, body] : bodies) {
            QTest::addRow("%s, empty, German to Arabic", name)
                << body << Text(&AppLocalizations::noRecords) << QLocale::German << QLocale::Arabic;
            QTest::addRow("%s, failed, Spanish to French", name)
                << body << Text(&AppLocalizations::connectionError) << QLocale::Spanish << QLocale::French;
            QTest::addRow("%s, empty, English to Dutch", name)
                << body << Text(&AppLocalizations::noReports) << QLocale::English << QLocale::Dutch;
        }
    }
    void aTableTextFollowsEverySwitch()
    {
        QFETCH(Body, body);
        QFETCH(Text, text);
        QFETCH(QLocale::Language, from);
        QFETCH(QLocale::Language, to);
        QWidget host;
        new QVBoxLayout(&host);
        auto *scope = l10n::LocalizationScope::install(&host, QLocale(from));
        QLabel *label = show(body, &host, (*table(from).*text)());
        QVERIFY(label);
        host.show();
        QCOMPARE(label->text(), (*table(from).*text)());
        scope->setLocale(QLocale(to));
        QTRY_COMPARE(label->text(), (*table(to).*text)());
        // And back again.
        scope->setLocale(QLocale(from));
        QTRY_COMPARE(label->text(), (*table(from).*text)());
    }

    // What the server wrote is no text of the tables: it stays as sent.
    void aServersTextStaysAsSent()
    {
        QWidget host;
        new QVBoxLayout(&host);
        auto *scope = l10n::LocalizationScope::install(&host, QLocale(QLocale::German));
        const QString sent = QStringLiteral("Wartung bis 18 Uhr");
        QLabel *label = show(Body::reportArea, &host, sent);
        host.show();
        scope->setLocale(QLocale(QLocale::Arabic));
        QCoreApplication::processEvents();
        QCOMPARE(label->text(), sent);
    }
};

QTEST_MAIN(TestStatusTexts)
#include "test_status_texts.moc"
