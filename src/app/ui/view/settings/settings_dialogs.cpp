#include "app/ui/view/settings/settings_dialogs.h"

#include "app/core/registry.h"
#include "app/release/release_notes.h"
#include "app/ui/theme/app_theme.h"
#include "app/ui/theme/my_theme.h"
#include "app/ui/widget/bottom_gradient_container.h"
#include "app/ui/widget/localized_texts.h"
#include "app/ui/widget/material_icon.h"
#include "app/ui/widget/reading_label.h"

#include <QDialogButtonBox>
#include <QFrame>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTimeEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Two or three lines of release notes.
constexpr int kLeastNotesHeight = 48;

} // namespace

const QStringList &ColourPickerSheet::accentNames()
{
    static const QStringList names = {
        QStringLiteral("Red"),         QStringLiteral("Blue"),   QStringLiteral("Green"),
        QStringLiteral("Yellow"),      QStringLiteral("Orange"), QStringLiteral("Purple"),
        QStringLiteral("Deep Purple"), QStringLiteral("Indigo"), QStringLiteral("Light Blue"),
        QStringLiteral("Cyan"),        QStringLiteral("Teal"),   QStringLiteral("Light Green"),
        QStringLiteral("Lime"),        QStringLiteral("Amber"),  QStringLiteral("Deep Orange"),
        QStringLiteral("Pink"),
    };
    return names;
}

ColourPickerSheet::ColourPickerSheet(const QString &currentName, int currentShade, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("colourPicker"));
    setWindowTitle(localizedTexts(this).color());
    const MyTheme &theme = core::Locator::get<MyTheme>();
    const int side = 40;
    auto *list = new QWidget;
    auto *rows = new QVBoxLayout(list);
    rows->setSpacing(12);
    for (const QString &name : accentNames()) {
        auto *row = new QHBoxLayout;
        for (int shade : kShades) {
            auto *circle = new QToolButton;
            circle->setObjectName(QStringLiteral("colour_%1_%2").arg(name).arg(shade));
            circle->setToolTip(QStringLiteral("%1, %2").arg(name).arg(shade));
            circle->setFixedSize(side, side);
            const QColor colour = theme.getColor(name, shade);
            const bool current = name == currentName && shade == currentShade;
            circle->setProperty("current", current);
            // The check and the focus ring take whichever of black and white
            // reads better on the colour.
            const QColor mark =
                apptheme::contrastRatio(Qt::black, colour) >= apptheme::contrastRatio(Qt::white, colour)
                    ? QColor(Qt::black)
                    : QColor(Qt::white);
            circle->setStyleSheet(QStringLiteral("QToolButton { background-color: %1; border-radius: %2px; }"
                                                 "QToolButton:focus { border: 3px solid %3; }")
                                      .arg(colour.name())
                                      .arg(side / 2)
                                      .arg(mark.name()));
            if (current) {
                circle->setIcon(materialIcon(MaterialGlyph::check, mark, 24));
                circle->setIconSize(QSize(24, 24));
            }
            auto *shadow = new QGraphicsDropShadowEffect(circle);
            shadow->setColor(Qt::darkGray);
            shadow->setBlurRadius(6);
            shadow->setOffset(0, 2);
            circle->setGraphicsEffect(shadow);
            connect(circle, &QToolButton::clicked, this, [this, name, shade] {
                emit picked(name, shade);
                accept();
            });
            row->addStretch(1);
            row->addWidget(circle);
        }
        row->addStretch(1);
        rows->addLayout(row);
    }
    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(list);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new BottomGradientContainer(scroll, 20));
    resize(420, 520);
}

VersionDialog::VersionDialog(std::function<void()> visitUs, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("versionDialog"));
    const AppLocalizations &texts = localizedTexts(this);
    const QString version = releaseNotes().first().version;
    setWindowTitle(texts.brevalo() + QLatin1Char(' ') + version);
    auto *layout = new QVBoxLayout(this);

    // No picture of the application is shipped: the name starts the dialog.
    auto *name = new QLabel(texts.brevalo() + QStringLiteral(" ") + version);
    name->setObjectName(QStringLiteral("versionTitle"));
    // The name is Latin in every language: it stands at the reading start,
    // as the lines below it do, not at the side of its own script.
    keepToReadingStart(name);
    QFont bold = name->font();
    bold.setBold(true);
    bold.setPixelSize(18);
    name->setFont(bold);
    layout->addWidget(name);

    auto *maker = new QLabel(texts.createdByQuenlith());
    maker->setObjectName(QStringLiteral("versionMaker"));
    layout->addWidget(maker);
    auto *visit = new QPushButton(texts.visitUs());
    visit->setObjectName(QStringLiteral("visitUs"));
    visit->setFlat(true);
    connect(visit, &QPushButton::clicked, this, [visitUs] {
        if (visitUs)
            visitUs();
    });
    layout->addWidget(visit, 0, Qt::AlignLeading);
    auto *divider = new QFrame;
    divider->setFrameShape(QFrame::HLine);
    layout->addWidget(divider);
    auto *heading = new QLabel(texts.releaseNotes() + QStringLiteral(" :"));
    heading->setFont(bold);
    layout->addWidget(heading);

    auto *notes = new QWidget;
    auto *column = new QVBoxLayout(notes);
    QFont small = font();
    small.setPixelSize(11);
    for (const ReleaseNotes &note : releaseNotes()) {
        for (const QString &line : {note.version, note.date, note.text}) {
            auto *label = new QLabel(line);
            label->setObjectName(QStringLiteral("releaseNote"));
            label->setTextFormat(Qt::PlainText);
            label->setWordWrap(true);
            label->setFont(small);
            column->addWidget(label);
        }
        column->addSpacing(8);
    }
    auto *scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("releaseNotes"));
    scroll->setWidgetResizable(true);
    // The notes take what the dialog has left: on a small screen a few
    // lines that scroll, never a height that pushes Close off the screen.
    scroll->setMinimumHeight(kLeastNotesHeight);
    scroll->setWidget(notes);
    // A stop of its own (the notes scroll by keys there), named for a screen reader.
    scroll->setAccessibleName(texts.releaseNotes());
    layout->addWidget(scroll, 1);
    auto *close = new QDialogButtonBox(QDialogButtonBox::Close);
    close->button(QDialogButtonBox::Close)->setObjectName(QStringLiteral("closeButton"));
    close->button(QDialogButtonBox::Close)->setText(texts.close());
    connect(close, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(close);
    // The dialog opens on Close, which a screen reader names: opened without
    // a focus of its own, the dialog itself held it for a moment.
    close->button(QDialogButtonBox::Close)->setFocus(Qt::OtherFocusReason);
    resize(420, 520);
}

TimePickerDialog::TimePickerDialog(const QTime &initial, QWidget *parent)
    : QDialog(parent), _edit(new QTimeEdit)
{
    setObjectName(QStringLiteral("timePicker"));
    _edit->setDisplayFormat(QStringLiteral("h:mm AP"));
    _edit->setTime(initial);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    const AppLocalizations &texts = localizedTexts(this);
    buttons->button(QDialogButtonBox::Ok)->setText(texts.ok());
    buttons->button(QDialogButtonBox::Cancel)->setText(texts.cancel());
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        emit timePicked(time());
        accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(_edit);
    layout->addWidget(buttons);
}

QTime TimePickerDialog::time() const
{
    return _edit->time();
}

BiometricPasswordDialog::BiometricPasswordDialog(QWidget *parent) : QDialog(parent), _password(new QLineEdit)
{
    setObjectName(QStringLiteral("biometricPassword"));
    const AppLocalizations &texts = localizedTexts(this);
    setWindowTitle(texts.biometricLogin());
    _password->setObjectName(QStringLiteral("biometricPasswordField"));
    _password->setEchoMode(QLineEdit::Password);
    _password->setInputMethodHints(Qt::ImhSensitiveData | Qt::ImhNoPredictiveText | Qt::ImhHiddenText);
    _password->setPlaceholderText(texts.password());
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons->button(QDialogButtonBox::Ok)->setText(texts.ok());
    buttons->button(QDialogButtonBox::Cancel)->setText(texts.cancel());
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        if (_password->text().isEmpty())
            return;
        emit passwordGiven(_password->text());
        _password->clear();
        accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(texts.password()));
    layout->addWidget(_password);
    layout->addWidget(buttons);
}
