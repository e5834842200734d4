/*
 * Supplies the shell that the information dialogs share: a header with name and place, a close
 * button, and a stack whose current page is the dialog's state. Derived dialogs add pages through
 * showLoading, showError and showContent, while isLoading, errorText and content read the state
 * back from the current page, without a separate flag. The light look has to be applied again
 * whenever widgets join the dialog or Qt polishes them anew. The free functions hand finished
 * dialogs to the navigator and turn device type ids into icons.
 */
#include "app/ui/view/location/building_info_dialogs.h"
#include "app/ui/view/location/info_dialog_parts.h"

#include "app/controller/load_status.h"
#include "app/controller/location/building_map_controller.h"
#include "app/data/model/report_rows.h"
#include "app/data/record/json_codec.h"
#include "app/l10n/language_follower.h"
#include "app/navigation/navigator.h"
#include "app/ui/widget/localized_texts.h"
#include "app/ui/widget/material_icon.h"
#include "app/ui/widget/reading_label.h"
#include "app/ui/widget/shimmer.h"

#include <QDialogButtonBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

using namespace info_parts;

namespace {

// The attributes dialog: its size where the window has room, and the margin
// it keeps to the window's edges and around its content.
constexpr QSize kAttributesSize(520, 560);
constexpr int kOuterMargin = 15;

} // namespace

// Ids without a case of their own, 9 among them, get the general info icon, so an unknown type
// from the server still shows something.
char16_t building_info::deviceTypeGlyph(qint64 typeId)
{
    switch (typeId) {
    case 1:
        return MaterialGlyph::localFireDepartment;
    case 2:
        return MaterialGlyph::noMeetingRoom;
    case 3:
        return MaterialGlyph::tune;
    case 4:
        return MaterialGlyph::swapHoriz;
    case 5:
        return MaterialGlyph::panToolAlt;
    case 6:
        return MaterialGlyph::emojiPeople;
    case 7:
        return MaterialGlyph::roomPreferences;
    case 8:
        return MaterialGlyph::localPharmacy;
    case 10:
        return MaterialGlyph::cameraAlt;
    case 11:
        return MaterialGlyph::monitor;
    case 12:
        return MaterialGlyph::dns;
    case 13:
        return MaterialGlyph::lightbulb;
    case 14:
        return MaterialGlyph::doorFront;
    case 15:
        return MaterialGlyph::lock;
    case 16:
        return MaterialGlyph::assessment;
    case 17:
        return MaterialGlyph::micExternalOn;
    case 18:
        return MaterialGlyph::volumeDown;
    default:
        return MaterialGlyph::info;
    }
}

// Takes the dialog over from the caller: without a registered navigator it is deleted at once, so
// the pointer must not be used after this call.
void building_info::open(InfoDialogFrame *dialog)
{
    if (!core::Registry::isRegistered<navigation::Navigator>()) {
        delete dialog;
        return;
    }
    core::Registry::find<navigation::Navigator>().showDialog(dialog,
                                                             navigation::Navigator::Dismiss::byOutsideClick);
}

void building_info::showBuildingInfo(const Building &building)
{
    open(new BuildingInfoDialog(building));
}

InfoDialogFrame::InfoDialogFrame(const QString &name, const QString &locationLine, bool wide, QWidget *parent)
    : QDialog(parent), _controller(core::Registry::findShared<BuildingMapController>()),
      _name(text(name, 15)), _location(text(locationLine.toUpper(), 11)), _stack(new QStackedWidget),
      _error(text(QString(), 11))
{
    // The look of the light theme seeded from black: its palette on every
    // widget (see keepLightLook) and its rules for buttons and fields.
    setStyleSheet(lightLook().styleSheet);
    // Without this the dialog would not fill its own background from the palette that
    // keepLightLook gives it.
    setAutoFillBackground(true);
    _name->setObjectName(QStringLiteral("dialogName"));
    _location->setObjectName(QStringLiteral("locationLine"));
    _error->setObjectName(QStringLiteral("dialogError"));
    // The building's name and place are the server's (Latin) words: they keep
    // to the reading start of the dialog, not to their own script's.
    keepToReadingStart(_name);
    keepToReadingStart(_location);
    _error->setAlignment(Qt::AlignCenter);
    // As the first page added, the error label is current until another page is shown. Its text is
    // still empty then, so errorText() reports no error.
    _stack->addWidget(_error);
    auto *pin = new QLabel;
    pin->setPixmap(materialPixmap(MaterialGlyph::locationOn, Qt::black, 14));
    auto *where = new QHBoxLayout;
    where->addWidget(pin);
    where->addWidget(_location, 1);
    auto *close = new QDialogButtonBox;
    QPushButton *closeButton = close->addButton(localizedTexts(this).close(), QDialogButtonBox::RejectRole);
    closeButton->setObjectName(QStringLiteral("closeButton"));
    // The button has the reject role, so a click reaches the box's rejected signal and closes the
    // dialog with a rejected result.
    connect(close, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *column = new QVBoxLayout(this);
    if (!wide) {
        column->setContentsMargins(kOuterMargin, kOuterMargin, kOuterMargin, kOuterMargin);
        _name->setContentsMargins(5, 0, 0, 0);
    }
    column->addWidget(_name);
    column->addLayout(where);
    column->addWidget(_stack, 1);
    column->addWidget(close);
    keepLightLook(this);
    // The navigator's stack is the measure for the size. With a stack 1000 wide, a wide dialog
    // without a parent becomes 1000 by 520. In a window of 400 by 700 the attributes dialog may
    // take 370 by 670, which bounds its 520 by 560 to 370 by 560. A wide dialog that has a parent,
    // or any dialog without a stack, gets the full 520 by 560.
    const QWidget *stack = core::Registry::isRegistered<navigation::Navigator>()
                               ? core::Registry::find<navigation::Navigator>().stack()
                               : nullptr;
    if (wide && parentWidget() == nullptr && stack)
        resize(stack->width(), 520);
    else if (!wide && stack)
        // Its own size where the window has room, else the window's less its
        // margin on every side: a narrow window cuts neither side off.
        resize(kAttributesSize.boundedTo(stack->window()->size().shrunkBy(
            QMargins(kOuterMargin, kOuterMargin, kOuterMargin, kOuterMargin))));
    else
        resize(kAttributesSize);
}

// Opening the dialog over a window, or a new application theme, polishes its
// widgets again, which gives them the application's palette back.
void InfoDialogFrame::showEvent(QShowEvent *event)
{
    // Done ahead of the base call, so the light palette is back before the dialog handles being
    // shown.
    keepLightLook(this);
    QDialog::showEvent(event);
}

void InfoDialogFrame::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::StyleChange)
        keepLightLook(this);
}

QString InfoDialogFrame::name() const
{
    return _name->text();
}

QString InfoDialogFrame::locationLine() const
{
    return _location->text();
}

QString InfoDialogFrame::errorText() const
{
    return _stack->currentWidget() == _error ? _error->text() : QString();
}

bool InfoDialogFrame::isLoading() const
{
    // The object names "placeholder" and "content" mark what a page is. They are given by
    // showLoading and showContent, and renaming them there breaks this test and content().
    return _stack->currentWidget() && _stack->currentWidget()->objectName() == QLatin1String("placeholder");
}

QWidget *InfoDialogFrame::content() const
{
    const QWidget *current = _stack->currentWidget();
    return current && current->objectName() == QLatin1String("content") ? _stack->currentWidget() : nullptr;
}

// The stack becomes the placeholder's parent. Adding a page does not make it current while another
// one is, hence the explicit switch at the end.
void InfoDialogFrame::showLoading(QWidget *placeholder)
{
    placeholder->setObjectName(QStringLiteral("placeholder"));
    _stack->addWidget(placeholder);
    keepLightLook(placeholder);
    _stack->setCurrentWidget(placeholder);
}

void InfoDialogFrame::showError(const QString &message)
{
    // The message is kept as given, so that a language switch can translate it again from the
    // source and not from an already translated line.
    _failure = message;
    writeError();
    // The follower is registered on the first failure only; a second registration would write the
    // same line twice at each switch. Later failures just replace _failure, which the follower
    // reads when it runs.
    if (!_errorFollowsLanguage) {
        _errorFollowsLanguage = true;
        l10n::followLanguage(_error, [this] { writeError(); });
    }
    _stack->setCurrentWidget(_error);
}

void InfoDialogFrame::writeError()
{
    const AppLocalizations &texts = localizedTexts(_error);
    _error->setText(texts.error() + QStringLiteral(": ") + translatedKnownText(texts, _failure));
}

// With scrolling the content is wrapped in a scroll area, and that area is what carries the name
// "content" and what content() returns. Pass false when the content scrolls by itself, as the
// attribute list does.
void InfoDialogFrame::showContent(QWidget *content, bool scrolling)
{
    QWidget *shown = content;
    if (scrolling) {
        auto *scroll = new QScrollArea;
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        // A permanent scroll bar keeps the width of the content the same whether or not its height
        // needs scrolling.
        scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        scroll->setWidget(content);
        shown = scroll;
    }
    shown->setObjectName(QStringLiteral("content"));
    _stack->addWidget(shown);
    keepLightLook(shown);
    _stack->setCurrentWidget(shown);
}
