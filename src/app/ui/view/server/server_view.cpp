/*
 * Shows a server setup form with a host name field and a register button, and swaps it for an
 * animation while the controller is busy. The host name lives in the controller: typing is sent
 * there, and its changes come back into the field. The busy signal picks the page of the stacked
 * layout. Widths and height shares are worked out in layoutBlocks, on each resize and when the
 * on-screen keyboard opens or closes. The constructor builds the form first, because the
 * connections and the first values need its widgets.
 */
#include "app/ui/view/server/server_view.h"

#include "app/controller/server/server_controller.h"
#include "app/ui/style/my_style.h"
#include "app/ui/widget/localized_texts.h"
#include "app/ui/widget/maker_logo_footer.h"
#include "app/ui/widget/three_dot_animation.h"

#include <QEvent>
#include <QGuiApplication>
#include <QInputMethod>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace {

bool keyboardShown()
{
    return QGuiApplication::inputMethod() && QGuiApplication::inputMethod()->isVisible();
}

// Works on a copy, so the caller's font stays as it is. Leaving out bold also clears a bold
// setting the font came with.
QFont sized(QFont font, int pixelSize, bool bold = false)
{
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

// The column's shares of the screen height with the on-screen keyboard closed and open.
constexpr ColumnShares kKeyboardClosed{30, 60, 10, 0};
// Both sets add up to 100: opening the keyboard takes 10, 20 and 10 from the first three shares
// and gives those 40 to the last.
constexpr ColumnShares kKeyboardOpen{20, 40, 0, 40};

} // namespace

ServerView::ServerView(std::shared_ptr<ServerController> controller, QWidget *parent)
    : QWidget(parent), _controller(std::move(controller))
{
    _pages = new QStackedLayout(this);
    _pages->addWidget(buildForm());
    _dots = new ThreeDotAnimation;
    _pages->addWidget(_dots);

    // textEdited fires for the user's typing only, so the setText calls below do not send the text
    // back to the controller.
    connect(_hostField, &QLineEdit::textEdited, _controller.get(), &ServerController::setHostName);
    connect(_controller.get(), &ServerController::hostNameChanged, this, [this](const QString &text) {
        // setText moves the cursor to the end. Without this test, a change echoed by the
        // controller would throw the cursor there while the user types in the middle of the name.
        if (_hostField->text() != text)
            _hostField->setText(text);
    });
    // The button and the Return key take the same path.
    const auto submit = [controller = _controller] { controller->getStatus(); };
    connect(_registerButton, &QPushButton::clicked, this, submit);
    connect(_hostField, &QLineEdit::returnPressed, this, submit);
    connect(_controller.get(), &BaseController::busyChanged, this, &ServerView::showBusy);
    // The keyboard may open without resizing the view, so its own signal lays out the blocks too.
    if (QInputMethod *input = QGuiApplication::inputMethod())
        connect(input, &QInputMethod::visibleChanged, this, &ServerView::layoutBlocks);

    // The signals bring only later changes, so the present host name and busy state are read once
    // by hand.
    _hostField->setText(_controller->hostName());
    showBusy(_controller->isBusy());
    retranslate();
}

QWidget *ServerView::buildForm()
{
    auto *form = new QWidget;
    auto *column = new QVBoxLayout(form);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    _header = new QWidget;
    auto *header = new QVBoxLayout(_header);
    header->setSpacing(8);
    header->addStretch();
    _title = new QLabel;
    _title->setFont(sized(font(), 18, true));
    _title->setAlignment(Qt::AlignCenter);
    _title->setWordWrap(true);
    _subtitle = new QLabel;
    _subtitle->setAlignment(Qt::AlignCenter);
    _subtitle->setWordWrap(true);
    header->addWidget(_title);
    header->addWidget(_subtitle);
    header->addStretch();

    _body = new QWidget;
    auto *body = new QVBoxLayout(_body);
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(0);
    body->addStretch();
    _hostField = new QLineEdit;
    _hostField->setObjectName(QStringLiteral("hostName"));
    _hostField->setFont(sized(font(), 15));
    // A host name: no autocorrection, no suggestions, no capitals.
    _hostField->setInputMethodHints(Qt::ImhNoPredictiveText | Qt::ImhNoAutoUppercase |
                                    Qt::ImhUrlCharactersOnly);
    _registerButton = new QPushButton;
    _registerButton->setObjectName(QStringLiteral("register"));
    // The casts give the list a single element type. Each item sits in a row of its own, centred,
    // with the same inset on all four sides.
    for (QWidget *item : {static_cast<QWidget *>(_hostField), static_cast<QWidget *>(_registerButton)}) {
        auto *inset = new QHBoxLayout;
        inset->setContentsMargins(kInset, kInset, kInset, kInset);
        inset->addWidget(item, 0, Qt::AlignHCenter);
        body->addLayout(inset);
    }
    body->addStretch();

    _footer = new MakerLogoFooter;

    column->addWidget(_header);
    column->addWidget(_body);
    column->addWidget(_footer);
    column->addStretch();
    kKeyboardClosed.applyTo(column);
    // Kept so that layoutBlocks can change the shares after the form is built.
    _column = column;
    return form;
}

// Sets every text of the form, so it can run again at any time; the typed host name is not set
// here.
void ServerView::retranslate()
{
    const AppLocalizations &texts = localizedTexts(this);
    _title->setText(texts.welcomeToApp());
    _subtitle->setText(texts.serverSetup());
    mystyle::myInputDecoration(texts.hostName()).applyTo(_hostField);
    _registerButton->setText(texts.register_());
}

void ServerView::layoutBlocks()
{
    const int w = width();
    const bool keyboard = keyboardShown();
    (keyboard ? kKeyboardOpen : kKeyboardClosed).applyTo(_column);
    // With the keyboard open the footer gives way to the form.
    _footer->setVisible(!keyboard);
    _footer->fitTo(size());

    // An inset comes off each side and the maximum caps the form in a wide window. The floor of 0
    // matters in a view narrower than both insets, where the width would turn negative.
    const int formWidth = qMax(0, qMin(w - 2 * kInset, kMaxFormWidth));
    _hostField->setFixedWidth(formWidth);
    mystyle::myButtonStyle(formWidth).applyTo(_registerButton);
    // Set after the style, so the button ends up as wide as the field.
    _registerButton->setFixedWidth(formWidth);
}

QPixmap ServerView::logo() const
{
    return _footer->logo();
}

void ServerView::showBusy(bool busy)
{
    _registerButton->setEnabled(!busy);
    // Page 0 is the form, which the constructor adds before the animation.
    _pages->setCurrentWidget(busy ? static_cast<QWidget *>(_dots) : _pages->widget(0));
    // Hiding the form takes the focus from the field, so it is given back when the work ends. A
    // view not yet on screen is skipped here; showEvent sets the focus then.
    if (!busy && isVisible())
        _hostField->setFocus();
}

bool ServerView::isShowingBusy() const
{
    return _pages->currentWidget() == _dots;
}

bool ServerView::isFooterShown() const
{
    // isHidden tells whether the footer itself was hidden; isVisible would also be false while the
    // window is not on screen.
    return !_footer->isHidden();
}

void ServerView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutBlocks();
}

void ServerView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    _hostField->setFocus();
}

void ServerView::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // The test of _title keeps out events that come before the labels exist, since retranslate
    // writes to them. A new parent counts as well, because it can pass down another locale.
    if (_title && (event->type() == QEvent::LocaleChange || event->type() == QEvent::ParentChange))
        retranslate();
}
