/*
 * Lets the user edit the values of a registration form and writes them into a PDF template. The
 * controls store each change straight into the state's members, so a rebuilt screen shows what was
 * entered and _fillForm() needs no widget. On submit the members are copied into a list of names
 * and values, which the action carries through filling and saving to the text of the status line.
 */
#include "gallery/samples/pdf/form.h"

#include "gallery/samples/pdf/helper/pdf_assets.h"
#include "gallery/samples/pdf/helper/pdf_sample_frame.h"

#include "pdf/pdf_form.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QLocale>

namespace form {

namespace {

using namespace pdf;

class _FormFillingPdfState : public pdf_samples::PdfSampleState {
public:
    QWidget *build() override
    {
        pdf_samples::PdfScreen screen = makeScreen();
        screen.addDescription(
            QStringLiteral("This sample shows how to fill in the fields of a PDF form: text "
                           "boxes, combo boxes and a check box."));
        screen.addGap(20);
        // addTextField() keeps a reference to the member and writes to it on every edit, so these
        // strings have to outlive the fields.
        screen.addTextField(QStringLiteral("Full Name"), _name, QStringLiteral("formName"));
        screen.addTextField(QStringLiteral("E-mail"), _email, QStringLiteral("formEmail"));
        screen.addTextField(QStringLiteral("Date of Birth"), _date, QStringLiteral("formDate"));
        screen.addOptionGroup(QStringLiteral("Gender"), kGenders, _genderIndex,
                              [this](int index) { runAction([this, index] { _genderIndex = index; }); });
        screen.addGap(10);
        screen.addHeading(QStringLiteral("State"));
        screen.addGap(10);
        QComboBox *state = pdf_samples::newComboBox();
        state->setObjectName(QStringLiteral("formState"));
        state->addItems({QStringLiteral("Alabama"), QStringLiteral("Alaska"), QStringLiteral("Arizona"),
                         QStringLiteral("California"), QStringLiteral("Colorado"), QStringLiteral("Florida"),
                         QStringLiteral("Hawaii"), QStringLiteral("New York"), QStringLiteral("Texas")});
        // Selected before the signal is connected, so restoring the stored state does not run the
        // handler.
        state->setCurrentText(_stateName);
        // Read by its heading, its state as its value.
        state->setAccessibleName(QStringLiteral("State"));
        QObject::connect(state, &QComboBox::currentTextChanged, state,
                         [this](const QString &text) { _stateName = text; });
        screen.addWidget(state);
        screen.addGap(10);
        QCheckBox *newsletter = pdf_samples::newCheckBox(QStringLiteral("Send me news about new courses"));
        newsletter->setObjectName(QStringLiteral("formNewsletter"));
        newsletter->setChecked(_newsletter);
        QObject::connect(newsletter, &QCheckBox::toggled, newsletter, [this](bool on) { _newsletter = on; });
        screen.addWidget(newsletter);
        screen.addGap(20);
        screen.addButtons({{QStringLiteral("Submit Form"), [this] { _fillForm(); }}});
        addStatus(screen);
        return screen.finish(true);
    }

private:
    // The position in this list is both the option's id in the group and the value of
    // _genderIndex: 0 is "Female".
    static const inline QStringList kGenders{QStringLiteral("Female"), QStringLiteral("Male"),
                                             QStringLiteral("Other")};

    void _fillForm()
    {
        // A snapshot taken at the press: edits made while the action runs do not reach the
        // document. The check box takes the name of a state, "Off" being the PDF standard's name
        // for a cleared box.
        const PdfFieldValues values{
            {QStringLiteral("Full Name"), _name},
            {QStringLiteral("E-mail"), _email},
            {QStringLiteral("Date of Birth"), _date},
            {QStringLiteral("Gender"), kGenders.value(_genderIndex)},
            {QStringLiteral("State"), _stateName},
            {QStringLiteral("Newsletter"), _newsletter ? QStringLiteral("Yes") : QStringLiteral("Off")}};
        // The coroutine reads the captured values through the closure, so the closure has to live
        // until the end; _run() keeps it as its own parameter.
        startAction([values]() -> QCoro::Task<QString> {
            PdfFilledForm filled = fillFormReporting(
                pdf_samples::readPdfAsset(QStringLiteral("assets/pdf/form_template.pdf")), values);
            QCoro::Task<QString> save =
                saveAndOpen(std::move(filled.document), QStringLiteral("FormFilling.pdf"));
            // The document has been moved out by now, but filled stays alive across the wait for
            // its undrawn list, read below.
            QString done = co_await std::move(save);
            // The fields keep every character; those no installed font has show as
            // boxes in the document.
            for (const PdfUndrawnCharacters &undrawn : filled.undrawn)
                done += QLatin1Char('\n') + pdf_samples::undrawnNote(undrawn.characters, undrawn.field);
            co_return done;
        });
    }

    // Free text, with a fixed locale so that it starts as "May 12, 2000" whatever language the
    // system uses.
    QString _date = QLocale(QLocale::English, QLocale::UnitedStates)
                        .toString(QDate(2000, 5, 12), QStringLiteral("MMMM d, yyyy"));
    QString _name = QStringLiteral("Simone Okafor");
    QString _email = QStringLiteral("simone.okafor@example.com");
    int _genderIndex = 0;
    QString _stateName = QStringLiteral("Alabama");
    bool _newsletter = true;
    QDateTime _created = QDateTime::currentDateTime();
};

} // namespace

} // namespace form

std::unique_ptr<ViewState> FormFillingPdf::createState() const
{
    return std::make_unique<form::_FormFillingPdfState>();
}
