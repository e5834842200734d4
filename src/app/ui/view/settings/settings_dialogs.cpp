#include "app/ui/view/settings/settings_dialogs.h"

#include "app/core/registry.h"
#include "app/navigation/page_keys.h"
#include "app/release/release_notes.h"
#include "app/ui/theme/app_theme.h"
#include "app/ui/theme/my_theme.h"
#include "app/ui/widget/bottom_gradient_container.h"
#include "app/ui/widget/grid_step.h"
#include "app/ui/widget/localized_texts.h"
#include "app/ui/widget/material_icon.h"
#include "app/ui/widget/reading_label.h"

#include <QDialogButtonBox>
#include <QFrame>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QStyleOptionToolButton>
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

namespace {

// One colour of the picker: a filled circle, the check on the current one,
// and while it holds the keyboard focus a ring around it, a gap of the
// sheet's own colour apart, in the highlight colour: it reads on the sheet
// whatever the circle's colour (a black ring of a light circle was lost on
// the dark sheet).
class ColourCircle : public QToolButton {
public:
    static constexpr int kSide = 48;
    static constexpr int kFill = 40;

    explicit ColourCircle(const QColor &colour) : _colour(colour) { setFixedSize(kSide, kSide); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QStyleOptionToolButton option;
        initStyleOption(&option);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF centre = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        const qreal inset = (kSide - kFill) / 2.0;
        painter.setPen(Qt::NoPen);
        painter.setBrush(_colour);
        painter.drawEllipse(centre.adjusted(inset, inset, -inset, -inset));
        if (!icon().isNull()) {
            const QRect place = QStyle::alignedRect(layoutDirection(), Qt::AlignCenter, iconSize(), rect());
            icon().paint(&painter, place);
        }
        if ((option.state & QStyle::State_HasFocus) && (option.state & QStyle::State_KeyboardFocusChange)) {
            painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
            painter.setBrush(Qt::NoBrush);
            painter.drawEllipse(centre.adjusted(1.5, 1.5, -1.5, -1.5));
        }
    }

private:
    QColor _colour;
};

} // namespace

ColourPickerSheet::ColourPickerSheet(const QString &currentName, int currentShade, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("colourPicker"));
    setWindowTitle(localizedTexts(this).color());
    const MyTheme &theme = core::Locator::get<MyTheme>();
    auto *list = new QWidget;
    auto *rows = new QVBoxLayout(list);
    rows->setSpacing(4);
    QWidget *currentCircle = nullptr;
    for (const QString &name : accentNames()) {
        auto *row = new QHBoxLayout;
        for (int shade : kShades) {
            const QColor colour = theme.getColor(name, shade);
            auto *circle = new ColourCircle(colour);
            circle->setObjectName(QStringLiteral("colour_%1_%2").arg(name).arg(shade));
            circle->setToolTip(QStringLiteral("%1, %2").arg(name).arg(shade));
            const bool current = name == currentName && shade == currentShade;
            circle->setProperty("current", current);
            if (current) {
                currentCircle = circle;
                // The check takes whichever of black and white reads better on the colour.
                const QColor mark =
                    apptheme::contrastRatio(Qt::black, colour) >= apptheme::contrastRatio(Qt::white, colour)
                        ? QColor(Qt::black)
                        : QColor(Qt::white);
                circle->setIcon(materialIcon(MaterialGlyph::check, mark, 24));
                circle->setIconSize(QSize(24, 24));
            }
            auto *shadow = new QGraphicsDropShadowEffect(circle);
            shadow->setColor(Qt::darkGray);
            shadow->setBlurRadius(6);
            shadow->setOffset(0, 2);
            circle->setGraphicsEffect(shadow);
            circle->installEventFilter(this);
            connect(circle, &QToolButton::clicked, this, [this, name, shade] {
                emit picked(name, shade);
                accept();
            });
            row->addStretch(1);
            row->addWidget(circle);
            _circles << circle;
        }
        row->addStretch(1);
        rows->addLayout(row);
    }
    // The arrows go from circle to circle: the page's keys leave them here.
    navigation::PageKeys::leaveArrowsTo(list);
    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // The circles are the stops: the area is a frame that the keys scroll.
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->setWidget(list);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new BottomGradientContainer(scroll, 20));
    resize(420, 520);
    // It opens on the colour in use, brought into view as it takes the
    // focus, so that the arrows start from there.
    if (currentCircle)
        currentCircle->setFocus(Qt::OtherFocusReason);
}

bool ColourPickerSheet::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    const auto *press = static_cast<QKeyEvent *>(event);
    const qsizetype at = _circles.indexOf(static_cast<QWidget *>(watched));
    const int step = press->modifiers() == Qt::NoModifier || press->modifiers() == Qt::KeypadModifier
                         ? gridStep(press->key(), int(std::size(kShades)), isRightToLeft())
                         : 0;
    if (at < 0 || step == 0)
        return QDialog::eventFilter(watched, event);
    // Past the first or the last circle the focus stays where it is.
    if (const qsizetype to = at + step; to >= 0 && to < _circles.size())
        _circles.at(to)->setFocus(Qt::OtherFocusReason);
    return true;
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
    // No stop of its own: the notes hold no control, and the dialog's keys
    // scroll them from Close (navigation/page_keys.h).
    scroll->setFocusPolicy(Qt::NoFocus);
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
