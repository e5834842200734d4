#include "gallery/samples/pdf/helper/pdf_sample_frame.h"

#include "gallery/samples/focus_frame.h"
#include "gallery/samples/pdf/helper/save_file_mobile.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScroller>
#include <QStyle>
#include <QVBoxLayout>

namespace pdf_samples {

namespace {

constexpr auto kTextColor = "#333333";
constexpr auto kAccent = "#0074e3";
constexpr auto kFocusMark = "#202124";
constexpr auto kRunning = "#7fb2e6";

// Turns the option rows into columns at 800 logical pixels and back.
class WidthWatcher : public QObject {
public:
    WidthWatcher(QWidget *watched, std::vector<QPointer<QBoxLayout>> rows)
        : QObject(watched), _rows(std::move(rows))
    {
        watched->installEventFilter(this);
        apply(watched->width());
    }
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Resize)
            apply(static_cast<QWidget *>(watched)->width());
        return false;
    }
    void apply(int width)
    {
        for (const auto &row : _rows) {
            if (row)
                row->setDirection(width > 800 ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
        }
    }

private:
    std::vector<QPointer<QBoxLayout>> _rows;
};

} // namespace

QCheckBox *newCheckBox(const QString &text)
{
    return focus_frame::checkBox(text, QColor(QLatin1String(kAccent)));
}

QComboBox *newComboBox()
{
    return focus_frame::comboBox(QColor(QLatin1String(kAccent)));
}

QLabel *PdfScreen::label(const QString &text, bool bold)
{
    auto *label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setStyleSheet(
        QStringLiteral("color: %1; font-size: 16px;%2")
            .arg(QLatin1String(kTextColor), bold ? QStringLiteral(" font-weight: 700;") : QString()));
    return label;
}

QLabel *PdfScreen::startLabel(const QString &text, bool bold) const
{
    QLabel *made = label(text, bold);
    // Latin text would lay itself out from the left even on a right-to-left screen.
    made->setAlignment((_direction == Qt::RightToLeft ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignAbsolute |
                       Qt::AlignVCenter);
    return made;
}

PdfScreen::PdfScreen(Qt::LayoutDirection direction, QString name)
    : _direction(direction), _name(std::move(name))
{
    _content = new QWidget;
    _content->setObjectName(QStringLiteral("pdfSampleScreen"));
    _content->setAutoFillBackground(true);
    QPalette palette = _content->palette();
    palette.setColor(QPalette::Window, Qt::white);
    palette.setColor(QPalette::WindowText, QColor(0x33, 0x33, 0x33));
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::Text, QColor(0x33, 0x33, 0x33));
    palette.setColor(QPalette::Button, Qt::white);
    palette.setColor(QPalette::ButtonText, QColor(0x33, 0x33, 0x33));
    _content->setPalette(palette);
    _column = new QVBoxLayout(_content);
    _column->setContentsMargins(10, 10, 10, 10);
    _column->setSpacing(0);
}

void PdfScreen::addDescription(const QString &text)
{
    QLabel *description = startLabel(text);
    description->setObjectName(QStringLiteral("pdfDescription"));
    _column->addWidget(description);
}

void PdfScreen::addGap(int height)
{
    _column->addSpacing(height);
}

void PdfScreen::addHeading(const QString &text)
{
    QLabel *heading = startLabel(text, true);
    heading->setObjectName(QStringLiteral("pdfHeading"));
    _column->addWidget(heading);
}

void PdfScreen::addTextField(const QString &heading, QString &value, const QString &objectName)
{
    addHeading(heading);
    addGap(10);
    auto *field = new QLineEdit(value);
    field->setObjectName(objectName);
    field->setAccessibleName(heading);
    QObject::connect(field, &QLineEdit::textChanged, field, [&value](const QString &text) { value = text; });
    addWidget(field);
    addGap(10);
}

void PdfScreen::addOptionGroup(const QString &heading, const QStringList &options, int selected,
                               const std::function<void(int)> &changed)
{
    addHeading(heading);
    addGap(10);
    auto *holder = new QWidget;
    holder->setObjectName(QStringLiteral("pdfOptionGroup"));
    holder->setProperty("heading", heading);
    auto *row = new QBoxLayout(QBoxLayout::TopToBottom, holder);
    row->setContentsMargins(0, 0, 0, 0);
    // Each option keeps room round it for its focus frame: that is the gap.
    row->setSpacing(0);
    row->setAlignment(Qt::AlignLeading | Qt::AlignTop);
    auto *group = new QButtonGroup(holder);
    group->setExclusive(true);
    // Tab stops at the chosen option and the arrows move between them, as in
    // any group of radio buttons. Qt makes an option the group's one stop only
    // once it has had the focus: until then each was a stop of its own, and
    // Tab from above met the first, whichever was chosen.
    const int stop = selected >= 0 && selected < options.size() ? selected : 0;
    for (int i = 0; i < options.size(); ++i) {
        QRadioButton *option = focus_frame::radioButton(options[i], QColor(QLatin1String(kAccent)));
        option->setObjectName(QStringLiteral("pdfOption"));
        option->setStyleSheet(QStringLiteral("color: %1; font-size: 16px;").arg(QLatin1String(kTextColor)));
        option->setChecked(i == selected);
        option->setFocusPolicy(i == stop ? Qt::StrongFocus : Qt::ClickFocus);
        group->addButton(option, i);
        row->addWidget(option);
    }
    QObject::connect(group, &QButtonGroup::idToggled, holder, [changed](int id, bool checked) {
        if (checked && changed)
            changed(id);
    });
    _optionRows.emplace_back(row);
    _column->addWidget(holder);
}

void PdfScreen::addWidget(QWidget *widget)
{
    _column->addWidget(widget);
}

std::vector<QPushButton *> PdfScreen::addButtons(const std::vector<Button> &buttons, int leadingSpace)
{
    std::vector<QPushButton *> made;
    auto *row = new QHBoxLayout;
    row->setSpacing(20);
    row->addStretch(1);
    if (leadingSpace > 0)
        row->addSpacing(leadingSpace - row->spacing());
    for (const Button &spec : buttons) {
        auto *button = new QPushButton(spec.label);
        button->setObjectName(QStringLiteral("pdfButton"));
        button->setCursor(Qt::PointingHandCursor);
        // The border is the focus mark: in the button's own colour until the
        // button has the focus, near black then, so that it shows on the blue
        // and on the white page round it alike. A running action pales the
        // button but leaves it enabled: a disabled button would hand the focus
        // on to another control in the middle of a keyboard user's work.
        button->setStyleSheet(
            QStringLiteral("QPushButton { background: %1; color: white; padding: 12px; "
                           "border: 3px solid %1; outline: none; font-size: 14px; } "
                           "QPushButton:focus { border-color: %2; } "
                           "QPushButton:disabled, QPushButton[running=\"true\"] "
                           "{ background: %3; }")
                .arg(QLatin1String(kAccent), QLatin1String(kFocusMark), QLatin1String(kRunning)));
        QObject::connect(button, &QPushButton::clicked, button, [pressed = spec.pressed] {
            if (pressed)
                pressed();
        });
        row->addWidget(button);
        made.push_back(button);
    }
    row->addStretch(1);
    _column->addLayout(row);
    return made;
}

QWidget *PdfScreen::finish(bool scrolls)
{
    // A failure shows at the end of the screen, under what was pressed: at
    // the foot of the view it hid the end of a screen that scrolls.
    auto *failureRoom = new QWidget;
    failureRoom->setObjectName(QLatin1String(SampleView::kFailureRoom));
    auto *roomLayout = new QVBoxLayout(failureRoom);
    roomLayout->setContentsMargins(0, 10, 0, 0);
    failureRoom->hide();
    _column->addWidget(failureRoom);
    // A stretch rather than a top alignment: wrapped labels keep their height.
    _column->addStretch(1);
    new WidthWatcher(_content, _optionRows);
    if (!scrolls)
        return _content;
    auto *scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("pdfScreenScroll"));
    scroll->setAccessibleName(_name);
    // The screen is no stop of its own: its controls are, and Tab brings each
    // into view. A stop it was showed no mark, and a click on the page's empty
    // room took the focus from the control that had it.
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(_content);
    // The options follow the visible width, not the content's.
    new WidthWatcher(scroll, _optionRows);
    return scroll;
}

QString undrawnNote(const QString &characters, const QString &where)
{
    QStringList codes;
    for (const char32_t c : characters.toUcs4())
        codes.append(QStringLiteral("U+%1").arg(uint(c), 4, 16, QLatin1Char('0')).toUpper());
    return QStringLiteral("No installed font has %1 (%2) of %3: the document shows a box for each.")
        .arg(characters, codes.join(QLatin1Char(' ')), where);
}

QDialog *showResultDialog(QWidget *parent, const QString &title, const QString &text)
{
    auto *dialog = new QDialog(parent);
    dialog->setObjectName(QStringLiteral("pdfResultDialog"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setModal(true);
    dialog->setWindowTitle(title);
    auto *layout = new QVBoxLayout(dialog);
    auto *heading = PdfScreen::label(title, true);
    heading->setObjectName(QStringLiteral("pdfResultTitle"));
    layout->addWidget(heading);
    auto *content = new QPlainTextEdit;
    content->setObjectName(QStringLiteral("pdfResultText"));
    content->setAccessibleName(title);
    content->setReadOnly(true);
    // Its frame turns near black while it holds the focus (the style marks a
    // text box with focus too faintly).
    content->setStyleSheet(QStringLiteral("QPlainTextEdit { border: 2px solid #bdbdbd; }"
                                          "QPlainTextEdit:focus { border-color: %1; }")
                               .arg(QLatin1String(kFocusMark)));
    content->setPlainText(text);
    content->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QScroller::grabGesture(content->viewport(), QScroller::LeftMouseButtonGesture);
    layout->addWidget(content, 1);
    auto *buttons = new QDialogButtonBox;
    QPushButton *close = focus_frame::pushButton(QStringLiteral("Close"), QColor(QLatin1String(kAccent)));
    buttons->addButton(close, QDialogButtonBox::AcceptRole);
    close->setObjectName(QStringLiteral("pdfResultClose"));
    QObject::connect(close, &QPushButton::clicked, dialog, &QDialog::accept);
    layout->addWidget(buttons);
    dialog->resize(parent ? std::min(parent->width(), 600) : 600,
                   parent ? std::min(parent->height(), 500) : 500);
    dialog->open();
    return dialog;
}

void PdfSampleState::startAction(std::function<QCoro::Task<QString>()> action)
{
    if (_running)
        return;
    _setRunning(true);
    runTask(_run(std::move(action), QPointer<SampleView>(view())));
}

QCoro::Task<> PdfSampleState::_run(std::function<QCoro::Task<QString>()> action, QPointer<SampleView> guard)
{
    QString done;
    try {
        QCoro::Task<QString> task = action();
        done = co_await std::move(task);
    } catch (...) {
        if (guard && mounted()) {
            // The failure takes the place of what an earlier action made: a success
            // line left standing would claim a file that this action did not write.
            _showStatus(
                QStringLiteral("Failed! %1").arg(SampleView::describeFailure(std::current_exception())));
            _setRunning(false);
        }
        throw; // the view's boundary shows it
    }
    if (!guard || !mounted())
        co_return;
    _showStatus(done);
    guard->clearFailure(); // an earlier failure no longer holds
    _setRunning(false);
}

void PdfSampleState::_showStatus(const QString &text)
{
    _status = text;
    if (_statusLabel)
        _statusLabel->setText(text);
}

void PdfSampleState::_setRunning(bool running)
{
    _running = running;
    if (!view())
        return;
    for (auto *button : view()->findChildren<QPushButton *>(QStringLiteral("pdfButton"))) {
        button->setProperty("running", running);
        // A property selector is read again only when the button is polished again.
        button->style()->unpolish(button);
        button->style()->polish(button);
        button->update();
    }
}

QCoro::Task<QString> PdfSampleState::saveAndOpen(QByteArray bytes, QString fileName)
{
    QString unopened;
    try {
        QCoro::Task<> save = FileSaveHelper::saveAndLaunchFile(std::move(bytes), fileName);
        co_await std::move(save);
    } catch (const FileNotOpenedError &error) {
        unopened = QString::fromUtf8(error.what()); // written all the same: not a failure
    }
    if (!unopened.isEmpty())
        co_return unopened + QLatin1Char('.');
    co_return QStringLiteral("%1 was saved and opened.").arg(fileName);
}

PdfScreen PdfSampleState::makeScreen() const
{
    return view() ? PdfScreen(view()->layoutDirection(), view()->key()) : PdfScreen();
}

void PdfSampleState::addStatus(PdfScreen &screen)
{
    screen.addGap(10);
    QLabel *status = PdfScreen::label(_status);
    status->setObjectName(QStringLiteral("pdfStatus"));
    status->setAlignment(Qt::AlignHCenter);
    _statusLabel = status;
    screen.addWidget(status);
}

} // namespace pdf_samples
