/*
 * Shows the settings as a column of cards that is thrown away and built anew when something
 * changes, rather than updated in place. A switch, button or dialog passes the user's choice to
 * the settings controller, the theme or the locale. The controller's change signal, or a locale or
 * palette event, then asks for a rebuild, which reads the stored values again. What must outlive
 * the rows, such as which sections are open and whether biometrics are supported, is therefore
 * kept in the page itself. Object names tie old and new rows together: the rebuild uses them to
 * give the focus back.
 */
#include "app/ui/view/settings/settings_page.h"

#include "app/constants/app_global.h"
#include "app/controller/settings/settings_controller.h"
#include "app/controller/settings/time_of_day.h"
#include "app/controller/userauth/user_controller.h"
#include "app/data/shared/my_shared_preferences.h"
#include "app/navigation/menu_page.h"
#include "app/navigation/navigator.h"
#include "app/release/release_notes.h"
#include "app/ui/theme/app_theme.h"
#include "app/ui/theme/my_locale.h"
#include "app/ui/theme/my_theme.h"
#include "app/ui/view/settings/settings_dialogs.h"
#include "app/ui/widget/clear_layout.h"
#include "app/ui/widget/drawer_row.h"
#include "app/ui/widget/gradient_card.h"
#include "app/ui/widget/localized_texts.h"
#include "app/ui/widget/material_icon.h"
#include "platform/accessible_role.h"
#include "platform/platform.h"
#include "platform/platform_services.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLoggingCategory>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

Q_LOGGING_CATEGORY(lcSettingPage, "brevalo.settings")

#ifndef BREVALO_MAKER_SITE
#define BREVALO_MAKER_SITE "https://quenlith.example"
#endif

namespace {

// The colours one card is drawn with, resolved when the card is built and handed to the helpers
// below. They are copies, so a later palette change reaches the rows only through a rebuild.
struct Colours {
    QColor accent;
    QColor outline;
    QColor text;
};

// The text colour comes from the widget's palette in both cases; accent and outline come from the
// theme if one is registered, and otherwise from the palette's highlight and placeholder colours.
Colours coloursOf(const QWidget *widget)
{
    Colours colours;
    colours.text = widget->palette().color(QPalette::WindowText);
    if (core::Locator::isRegistered<MyTheme>()) {
        const apptheme::AppTheme theme = apptheme::activeTheme();
        // The card headers are text in the accent: a shade that reads on the cards.
        colours.accent = apptheme::readableOn(theme.iconColor, gradient_paint::themeGradient(true));
        colours.outline = theme.scheme.outline;
    } else {
        colours.accent = widget->palette().color(QPalette::Highlight);
        colours.outline = widget->palette().color(QPalette::PlaceholderText);
    }
    return colours;
}

MySharedPreferences &prefs()
{
    return core::Registry::find<MySharedPreferences>();
}

// The state is set here, before the caller connects to toggled. Connected first, a stored "on"
// would emit toggled during each build and be sent to the controller as if the user had turned the
// switch.
QCheckBox *makeSwitch(const char *name, bool on)
{
    auto *toggle = new QCheckBox;
    toggle->setObjectName(QString::fromLatin1(name));
    toggle->setChecked(on);
    return toggle;
}

// The switch at the end of a row: a tap on the row, or Return or Space on
// it, turns the switch as one on the switch itself does. The row is the one
// stop of the two: a Tab more for the same switch, which took Space but not
// Return, would only be in the way.
// A screen reader reads the row as the switch: its name, on or off.
void addSwitch(DrawerRow *row, QCheckBox *toggle)
{
    toggle->setFocusPolicy(Qt::NoFocus);
    row->addTrailing(toggle);
    accessible_role::set(row, QAccessible::CheckBox);
    // The switch got its state before this connection exists, so the row's first state is copied
    // by hand; later ones follow through toggled.
    accessible_role::setChecked(row, toggle->isChecked());
    QObject::connect(toggle, &QCheckBox::toggled, row,
                     [row](bool on) { accessible_role::setChecked(row, on); });
    // click() does nothing on a disabled switch, so a tap on the row cannot turn one that is
    // locked, as the two-factor switch is while the controller is busy. setChecked() would get
    // past that.
    QObject::connect(row, &DrawerRow::clicked, toggle, &QCheckBox::click);
}

// A row that opens and closes the rows under it.
void readAsOpening(DrawerRow *row, bool open)
{
    accessible_role::setExpanded(row, open);
}

// A card with a bold header in the accent colour over its rows.
QWidget *card(const QString &header, const QList<QWidget *> &rows, const Colours &colours)
{
    auto *inner = new QWidget;
    auto *column = new QVBoxLayout(inner);
    column->setContentsMargins(12, 10, 12, 10);
    column->setSpacing(4);
    // An empty header adds no label at all, so that a card without a title has no blank line on
    // top.
    if (!header.isEmpty()) {
        auto *title = new QLabel(header);
        QFont bold = title->font();
        bold.setBold(true);
        title->setFont(bold);
        QPalette palette = title->palette();
        palette.setColor(QPalette::WindowText, colours.accent);
        title->setPalette(palette);
        column->addWidget(title);
    }
    for (QWidget *row : rows)
        column->addWidget(row);
    return new GradientCard(inner);
}

// The name becomes the object name by which build() finds the control again, so it has to be
// unique on the page and the same in every rebuild. With off set, only the title takes the outline
// colour; the icon keeps the text colour.
DrawerRow *row(const char *name, char16_t icon, const QString &title, const Colours &colours,
               bool off = false)
{
    auto *line = new DrawerRow(title);
    line->setObjectName(QString::fromLatin1(name));
    line->setIcon(materialPixmap(icon, colours.text, 22, 2.0));
    line->setTextStyle(14, false, off ? colours.outline : colours.text);
    return line;
}

QPixmap circle(const QColor &colour, int side)
{
    QPixmap pixmap(side, side);
    // A new pixmap starts with undefined pixels; cleared first, the corners outside the circle
    // stay transparent.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawEllipse(QRect(0, 0, side, side));
    return pixmap;
}

} // namespace

// The column and the scroll area have to exist before build(), which uses both. The first build
// runs directly, so the page has its rows when the constructor returns; later ones go through
// scheduleBuild(). The biometric check runs on mobile platforms only, and its answer comes in a
// rebuild of its own.
SettingPage::SettingPage(QWidget *parent)
    : MenuPageScaffold(QString(), parent), _controller(core::Registry::findShared<SettingsController>()),
      _user(core::Registry::findShared<UserController>())
{
    setObjectName(QStringLiteral("settingPage"));
    auto *content = new QWidget;
    _column = new QVBoxLayout(content);
    _column->setContentsMargins(12, 12, 12, 12);
    _column->setSpacing(10);
    _scroll = setScrollingBody(content);
    // The rows laid out anew change the scroll range; the user's own scroll ends the anchoring.
    connect(_scroll->verticalScrollBar(), &QScrollBar::rangeChanged, this, &SettingPage::keepAnchorInPlace);
    // actionTriggered comes from the user's scrolling and not from setValue(), so the corrections
    // made by keepAnchorInPlace() do not end the anchoring themselves.
    connect(_scroll->verticalScrollBar(), &QScrollBar::actionTriggered, this, [this] { _anchor.clear(); });
    connect(_controller.get(), &SettingsController::settingsChanged, this, &SettingPage::scheduleBuild);
    build();
    if (platform::isMobile())
        checkDeviceStatus();
}

QUrl SettingPage::makerSite()
{
    // The macro has to expand to a string literal, because QStringLiteral builds the string at
    // compile time.
    return QUrl(QStringLiteral(BREVALO_MAKER_SITE));
}

// Runs on its own: the constructor does not wait for it, and the page is usable without the
// biometric card until the answer is there.
QCoro::Task<> SettingPage::checkDeviceStatus()
{
    // The page may be destroyed while the query is awaited. After the co_await no member may be
    // touched until this pointer has been tested.
    QPointer<SettingPage> self(this);
    bool supported = false;
    try {
        supported = co_await platform::services().biometrics().isSupported();
    } catch (const std::exception &error) {
        // A query that throws leaves supported at false, so an unknown answer is treated like
        // "unsupported" and the card stays away.
        qCWarning(lcSettingPage) << "Biometric support unknown:" << error.what();
    }
    if (!self)
        co_return;
    _support = supported ? SupportState::supported : SupportState::unsupported;
    scheduleBuild();
}

// Gathers requests into one build in a later turn of the event loop: a locale change and a palette
// change in the same turn give one rebuild, not two. The delay is also needed because a request
// often comes from the signal of a row that build() is about to replace; that signal must return
// first.
void SettingPage::scheduleBuild()
{
    if (_buildPending)
        return;
    _buildPending = true;
    QTimer::singleShot(0, this, &SettingPage::build);
}

void SettingPage::build()
{
    // Cleared before the work starts, so that a change reported while the rows are being built
    // schedules another pass instead of being dropped.
    _buildPending = false;
    // The control just used (a language, the theme, a section opened) goes
    // with the old rows. Its focus is taken first, or it would run down the
    // rows as they go and scroll the page after it; the new control of the
    // same name gets it back. The window's focus, not the application's: a
    // dialog over the page (the colour picker) may hold that meanwhile, and
    // the window gives its own back when the dialog closes.
    const int position = _scroll->verticalScrollBar()->value();
    QWidget *content = _column->parentWidget();
    QString focused;
    int focusedAt = 0;
    if (QWidget *focus = window()->focusWidget(); focus && content->isAncestorOf(focus)) {
        focused = focus->objectName();
        // Measured against the viewport, not the content: a control at 500 in content scrolled by
        // 300 stands at 200, and that is the place on the screen to be restored.
        focusedAt = focus->mapTo(_scroll->viewport(), QPoint(0, 0)).y();
        focus->clearFocus();
    }
    clearLayout(_column);
    titleLabel()->setText(localizedTexts(this).settings());
    _column->addWidget(themeCard());
    // The cards are added in the order they are shown. The biometric card needs a positive answer
    // from checkDeviceStatus(), so the first build of a page that is still waiting goes without
    // it.
    if (_support == SupportState::supported)
        _column->addWidget(biometricCard());
    if (platform::isMobile())
        _column->addWidget(notificationCard());
    _column->addWidget(languageCard());
    _column->addWidget(modulesCard());
    _column->addWidget(aboutCard());
    _column->addWidget(userCard());
    _column->addStretch(1);
    // The position was read before the column was emptied, since a shorter content can pull the
    // bar back. setValue() clamps to the range of the moment; keepAnchorInPlace() corrects the
    // rest once the new rows are laid out.
    _scroll->verticalScrollBar()->setValue(position);
    // Null if the focus was outside the rows, if the focused control had no name, or if the new
    // rows no longer include it. The restored scroll position then has to do.
    QWidget *again = focused.isEmpty() ? nullptr : content->findChild<QWidget *>(focused);
    if (!again)
        return;
    // Its card shown now rather than in a later turn, as Qt shows what a
    // layout takes: a window given back its focus (a dialog over the page
    // closed) passes over a hidden widget.
    QWidget *part = again;
    // Climbs from the control to the card that holds it, the direct child of content. The loop
    // ends because findChild() returned a descendant of content.
    while (part->parentWidget() != content)
        part = part->parentWidget();
    part->show();
    again->setFocus(Qt::OtherFocusReason);
    // As the new rows are laid out, the control goes back to where it stood:
    // texts of another language may be taller or shorter above it.
    _anchor = again;
    _anchorAt = focusedAt;
    // The range signal calls the same slot, but it is not emitted if the new rows happen to give
    // the same range; this call covers that case.
    QTimer::singleShot(0, this, &SettingPage::keepAnchorInPlace);
}

// Scrolls by as much as the anchored control has moved. If it stood at 200 and is now at 230 with
// the bar at 300, the bar goes to 300 + 230 - 200 = 330 and the control is back at 200. Called
// again it changes nothing, so several range changes in a row do no harm. Near the ends of the
// range the bar clamps and the control stays a little off.
void SettingPage::keepAnchorInPlace()
{
    // The anchoring ends by itself once the control is gone or the focus has moved on; from then
    // on a change of range must not pull the page back.
    if (!_anchor || !_anchor->hasFocus())
        return;
    QScrollBar *bar = _scroll->verticalScrollBar();
    bar->setValue(bar->value() + _anchor->mapTo(_scroll->viewport(), QPoint(0, 0)).y() - _anchorAt);
}

QWidget *SettingPage::themeCard()
{
    const AppLocalizations &texts = localizedTexts(this);
    const Colours colours = coloursOf(this);
    MyTheme &theme = core::Locator::get<MyTheme>();

    DrawerRow *colour = row("colorRow", MaterialGlyph::palette, texts.color(), colours);
    // Name and shade as the picker offers them, for example "Blue, 200".
    colour->setSubtitle(theme.themeColor() + QStringLiteral(", ") + QString::number(theme.colorHue()));
    auto *swatch = new QLabel;
    // The swatch shows the theme's icon colour itself, not the shade of it that coloursOf() adapts
    // for reading on the cards.
    swatch->setPixmap(circle(apptheme::activeTheme(theme).iconColor, 16));
    colour->addTrailing(swatch);
    connect(colour, &DrawerRow::clicked, this, &SettingPage::openColourPicker);

    const bool dark = theme.darkModeControlOn();
    // In the text's colour whether on or off, like the rows around it: the
    // switch shows which.
    DrawerRow *darkMode = row("darkModeRow", MaterialGlyph::darkMode, texts.darkMode(), colours);
    QCheckBox *toggle = makeSwitch("darkModeSwitch", dark);
    const QString label = texts.darkMode();
    // The label is captured as a copy because the lambda outlives this function. No rebuild is
    // requested here: changeEvent() does that when the palette changes.
    connect(toggle, &QCheckBox::toggled, this,
            [label](bool on) { core::Locator::get<MyTheme>().switchThemeFromControl(on, label); });
    addSwitch(darkMode, toggle);
    return card(texts.theme(), {colour, darkMode}, colours);
}

QWidget *SettingPage::biometricCard()
{
    const AppLocalizations &texts = localizedTexts(this);
    const Colours colours = coloursOf(this);
    const bool on = prefs().get(pref_keys::isBiomatricEnabled);
    DrawerRow *biometric =
        row("biometricRow", MaterialGlyph::fingerprint, texts.biometricLogin(), colours, !on);
    QCheckBox *toggle = makeSwitch("biometricSwitch", on);
    connect(toggle, &QCheckBox::toggled, this, &SettingPage::setBiometric);
    addSwitch(biometric, toggle);
    return card(QString(), {biometric}, colours);
}

void SettingPage::setBiometric(bool on)
{
    // Turning off takes effect at once. Turning on stores nothing yet: the controller is called
    // only when the dialog delivers a password, and the dialog stays open on an empty one.
    if (!on) {
        _controller->disableBiometric();
        return;
    }
    // The password is asked once and kept for the biometric sign-in.
    auto *dialog = new BiometricPasswordDialog;
    connect(dialog, &BiometricPasswordDialog::passwordGiven, this,
            [this](const QString &password) { _controller->enableBiometric(password); });
    // The switch already shows "on" while the dialog is open. After a cancel the rebuild reads the
    // unchanged preference and so turns it back.
    connect(dialog, &QDialog::rejected, this, &SettingPage::scheduleBuild);
    core::Registry::find<navigation::Navigator>().showDialog(dialog);
}

// Each level of rows depends on the one before. Closed, the card holds the tile alone; open with
// notifications off it has three rows, the vibrate row among them; with notifications on the muted
// row makes four, and if they are muted the mute period makes five.
QWidget *SettingPage::notificationCard()
{
    const AppLocalizations &texts = localizedTexts(this);
    const Colours colours = coloursOf(this);
    QList<QWidget *> rows;
    DrawerRow *tile =
        row("notificationsTile", MaterialGlyph::notificationsNone, texts.notifications(), colours);
    tile->addTrailing(new QLabel);
    tile->setToolTip(_notificationsOpen ? texts.collapseMenu() : texts.expandMenu());
    readAsOpening(tile, _notificationsOpen);
    // The flag belongs to the page because the tile itself is replaced by the rebuild that shows
    // or hides the rows.
    connect(tile, &DrawerRow::clicked, this, [this] {
        _notificationsOpen = !_notificationsOpen;
        scheduleBuild();
    });
    rows << tile;
    if (_notificationsOpen) {
        const bool enabled = prefs().get(pref_keys::isNotificationEnabled);
        DrawerRow *enabledRow = row("notificationsRow", MaterialGlyph::notificationsNone,
                                    enabled ? texts.on() : texts.off(), colours, !enabled);
        enabledRow->setSubtitle(texts.notificationsWillBeNotReceivedIfThisTurnedOff());
        // Its title is the switch's state: read by what it turns on and off.
        enabledRow->setAccessibleName(texts.notifications());
        QCheckBox *enabledSwitch = makeSwitch("notificationsSwitch", enabled);
        // Goes straight to the controller. The titles, the greyed text and the dependent rows
        // follow only with the rebuild that its settingsChanged signal starts.
        connect(enabledSwitch, &QCheckBox::toggled, _controller.get(),
                &SettingsController::setNotificationsEnabled);
        addSwitch(enabledRow, enabledSwitch);
        rows << enabledRow;

        const bool vibrate = prefs().get(pref_keys::isNotificationVibrate);
        DrawerRow *vibrateRow = row("vibrateRow", MaterialGlyph::phoneAndroid,
                                    vibrate ? texts.vibrateOn() : texts.vibrateOff(), colours, !vibrate);
        vibrateRow->setSubtitle(texts.phoneWillVibrateWhenThisIsTurnedOn());
        QCheckBox *vibrateSwitch = makeSwitch("vibrateSwitch", vibrate);
        connect(vibrateSwitch, &QCheckBox::toggled, _controller.get(), &SettingsController::setVibrate);
        addSwitch(vibrateRow, vibrateSwitch);
        rows << vibrateRow;

        if (enabled) {
            const bool muted = prefs().get(pref_keys::isNotificationMuted);
            DrawerRow *mutedRow = row("mutedRow", MaterialGlyph::notificationsNone,
                                      muted ? texts.muted() : texts.unmuted(), colours, !muted);
            mutedRow->setSubtitle(texts.mutedNotificationsWillHaveNoSounds());
            QCheckBox *mutedSwitch = makeSwitch("mutedSwitch", muted);
            connect(mutedSwitch, &QCheckBox::toggled, _controller.get(), &SettingsController::setMuted);
            addSwitch(mutedRow, mutedSwitch);
            rows << mutedRow;
            if (muted)
                rows << muteRow();
        }
    }
    return card(QString(), rows, colours);
}

// A row without a title: its own label is hidden and two time buttons with a dash between them
// take that place. The caller adds it only while notifications are muted.
QWidget *SettingPage::muteRow()
{
    const AppLocalizations &texts = localizedTexts(this);
    const Colours colours = coloursOf(this);
    const bool on = prefs().get(pref_keys::isNotificationMutedTime);
    auto *line = new DrawerRow(QString());
    line->setObjectName(QStringLiteral("mutePeriodRow"));
    line->setIcon(materialPixmap(on ? MaterialGlyph::timer : MaterialGlyph::timerOff, colours.text, 22, 2.0));
    line->setSubtitle(texts.notificationsWillBeMutedDuringThisTimePeriod());
    auto *times = new QWidget;
    auto *timesLayout = new QHBoxLayout(times);
    timesLayout->setContentsMargins(0, 0, 0, 0);
    // Captures by reference are fine for this helper, as it is called only inside this function;
    // the click handler runs later and so takes isStart by value.
    const auto timeButton = [&](const char *name, const QTime &time, bool isStart) {
        auto *button = new QPushButton(time_of_day::format(time));
        button->setObjectName(QString::fromLatin1(name));
        button->setFlat(true);
        // While the period is off the times can be read but not changed; the switch at the row's
        // end stays usable.
        button->setEnabled(on);
        connect(button, &QPushButton::clicked, this, [this, isStart] { pickMuteTime(isStart); });
        return button;
    };
    timesLayout->addWidget(timeButton("muteStart", _controller->muteStart(), true));
    timesLayout->addWidget(new QLabel(QStringLiteral("-")));
    timesLayout->addWidget(timeButton("muteEnd", _controller->muteEnd(), false));
    timesLayout->addStretch(1);
    line->addLeading(times);
    line->textLabel()->hide();
    // The icon stays first at the reading side's start.
    QCheckBox *toggle = makeSwitch("mutePeriodSwitch", on);
    connect(toggle, &QCheckBox::toggled, _controller.get(), &SettingsController::setMutePeriod);
    addSwitch(line, toggle);
    return line;
}

void SettingPage::pickMuteTime(bool isStartTime)
{
    // Reads the preference again, as the buttons' enabled state dates from the last build.
    if (!prefs().get(pref_keys::isNotificationMutedTime))
        return;
    auto *dialog = new TimePickerDialog(isStartTime ? _controller->muteStart() : _controller->muteEnd());
    // timePicked is emitted on OK only, so cancelling leaves the stored time alone. One dialog
    // serves both ends of the period, and the captured flag decides which is written.
    connect(dialog, &TimePickerDialog::timePicked, this, [this, isStartTime](const QTime &time) {
        if (isStartTime)
            _controller->setMuteStart(time);
        else
            _controller->setMuteEnd(time);
    });
    core::Registry::find<navigation::Navigator>().showDialog(dialog);
}

QWidget *SettingPage::languageCard()
{
    const AppLocalizations &texts = localizedTexts(this);
    const Colours colours = coloursOf(this);
    DrawerRow *language = row("languageRow", MaterialGlyph::language, texts.language(), colours);
    auto *box = new QComboBox;
    box->setObjectName(QStringLiteral("languageBox"));
    const QString current = core::Locator::get<MyLocale>().language();
    for (const LanguageModel &model : app_global::gLanguageModelList())
        box->addItem(model.name);
    // findText() gives -1 for a language that is not in the list; qMax turns that into 0, so the
    // first entry is shown instead of an empty box.
    box->setCurrentIndex(qMax(0, box->findText(current)));
    // activated reports the user's choice only, so setting the index above does not switch the
    // language. It also comes when the current entry is chosen again, hence the comparison before
    // switching.
    connect(box, &QComboBox::activated, this, [box](int index) {
        const QString name = box->itemText(index);
        if (name != core::Locator::get<MyLocale>().language())
            core::Locator::get<MyLocale>().switchLocal(name);
    });
    language->addTrailing(box);
    // The box is the row's stop; the row itself does nothing on a key. It is
    // read by the row's title, its language as its value.
    language->setFocusPolicy(Qt::NoFocus);
    language->textLabel()->setBuddy(box);
    return card(QString(), {language}, colours);
}

QWidget *SettingPage::modulesCard()
{
    const AppLocalizations &texts = localizedTexts(this);
    const Colours colours = coloursOf(this);
    DrawerRow *modules = row("modulesRow", MaterialGlyph::apps, texts.brevaloModules(), colours);
    connect(modules, &DrawerRow::clicked, this, [] { pushMenuPage(MenuPage::of(MenuPage::Kind::modules)); });
    return card(QString(), {modules}, colours);
}

// Shared by the row of the about card and the button in the version dialog. If the address cannot
// be opened, the only trace is the log entry.
void SettingPage::visitUs()
{
    const QUrl site = makerSite();
    if (!platform::services().urls().open(site))
        qCWarning(lcSettingPage) << "Could not launch" << site.toString();
}

void SettingPage::openVersionDialog()
{
    core::Registry::find<navigation::Navigator>().showDialog(new VersionDialog([this] { visitUs(); }));
}

void SettingPage::openColourPicker()
{
    const MyTheme &theme = core::Locator::get<MyTheme>();
    auto *sheet = new ColourPickerSheet(theme.themeColor(), theme.colorHue());
    connect(sheet, &ColourPickerSheet::picked, this, [this](const QString &name, int shade) {
        core::Locator::get<MyTheme>().switchColor(name, shade);
        // The row's subtitle and swatch are fixed when they are built, so the rebuild is asked for
        // here rather than left to a palette event.
        scheduleBuild();
    });
    core::Registry::find<navigation::Navigator>().showDialog(sheet);
}

QWidget *SettingPage::aboutCard()
{
    const AppLocalizations &texts = localizedTexts(this);
    const Colours colours = coloursOf(this);
    DrawerRow *visit = row("visitUsRow", MaterialGlyph::publicIcon, texts.visitUs(), colours);
    connect(visit, &DrawerRow::clicked, this, &SettingPage::visitUs);
    // Needs at least one release note: first() must not be called on an empty list. The version
    // dialog relies on the same entry.
    DrawerRow *version = row("versionRow", MaterialGlyph::infoOutline,
                             texts.brevalo() + QLatin1Char(' ') + releaseNotes().first().version, colours);
    connect(version, &DrawerRow::clicked, this, &SettingPage::openVersionDialog);
    return card(texts.about(), {visit, version}, colours);
}

QWidget *SettingPage::userCard()
{
    const AppLocalizations &texts = localizedTexts(this);
    const Colours colours = coloursOf(this);
    QList<QWidget *> rows;
    const int mfaStatus = prefs().get(pref_keys::mfaStatus);
    // With status 0 the whole multi-factor part is left out and the card holds only the password
    // and logout rows.
    if (mfaStatus != 0) {
        DrawerRow *tile = row("mfaTile", MaterialGlyph::security, texts.multiFactorAuthentication(), colours);
        tile->setToolTip(_mfaOpen ? texts.collapseMenu() : texts.expandMenu());
        readAsOpening(tile, _mfaOpen);
        connect(tile, &DrawerRow::clicked, this, [this] {
            _mfaOpen = !_mfaOpen;
            scheduleBuild();
        });
        rows << tile;
        const bool twoFactor = prefs().get(pref_keys::isTwoFactorAuth);
        // The two inner rows have separate conditions. With status 1 there is no switch, yet the
        // channel row still appears if two-factor is on; with another non-zero status the switch
        // is shown, and the channel row joins it when two-factor is on.
        if (_mfaOpen && mfaStatus != 1) {
            DrawerRow *switchRow = row("twoFactorRow", MaterialGlyph::lockOutline,
                                       twoFactor ? texts.on() : texts.off(), colours, !twoFactor);
            switchRow->setSubtitle(texts.mfaInfo());
            // Its title is the switch's state: read by what it turns on and off.
            switchRow->setAccessibleName(texts.multiFactorAuthentication());
            QCheckBox *toggle = makeSwitch("twoFactorSwitch", twoFactor);
            // The busy state is read at build time, so the switch stays locked until a later
            // rebuild finds the controller idle.
            toggle->setEnabled(!_controller->isBusy());
            connect(toggle, &QCheckBox::toggled, this, [this](bool on) { _controller->setTwoFactor(on); });
            addSwitch(switchRow, toggle);
            rows << switchRow;
        }
        if (_mfaOpen && twoFactor) {
            const int channel = prefs().get(pref_keys::otpType);
            DrawerRow *channelRow = row(
                "verificationRow", channel != 0 ? MaterialGlyph::phoneAndroid : MaterialGlyph::emailOutline,
                texts.verificationType(), colours);
            auto *email = new QRadioButton(texts.email());
            email->setObjectName(QStringLiteral("emailChoice"));
            // Channel 0 is email and 1 is mobile, the same numbers that the click handlers send.
            // Another value checks neither choice, though the row's icon is then the phone.
            email->setChecked(channel == 0);
            auto *mobile = new QRadioButton(texts.mobile());
            mobile->setObjectName(QStringLiteral("mobileChoice"));
            mobile->setChecked(channel == 1);
            if (!prefs().get(pref_keys::mfaMobileStatus)) {
                mobile->setEnabled(false);
                QFont struck = mobile->font();
                struck.setStrikeOut(true);
                mobile->setFont(struck);
                mobile->setToolTip(texts.mobileStaus());
            }
            const bool busy = _controller->isBusy();
            // Combined with the present state rather than simply set to !busy, which would enable
            // the mobile choice again after it was locked and struck out above.
            email->setEnabled(email->isEnabled() && !busy);
            mobile->setEnabled(mobile->isEnabled() && !busy);
            // clicked comes only from the button the user pressed. toggled would also fire for the
            // one that goes off and send its channel too.
            connect(email, &QRadioButton::clicked, this, [this] { _controller->setOtpType(0); });
            connect(mobile, &QRadioButton::clicked, this, [this] { _controller->setOtpType(1); });
            channelRow->addTrailing(email);
            channelRow->addTrailing(mobile);
            // The choices are the row's stops; the row itself does nothing on a key.
            channelRow->setFocusPolicy(Qt::NoFocus);
            rows << channelRow;
        }
    }
    DrawerRow *password =
        row("changePasswordRow", MaterialGlyph::lockOutline, texts.changePassword(), colours);
    connect(password, &DrawerRow::clicked, this,
            [this] { pushMenuPage(MenuPage::passwordChange(_user->userLoginId())); });
    DrawerRow *logout = row("logoutRow", MaterialGlyph::exitToApp, texts.logout(), colours);
    connect(logout, &DrawerRow::clicked, this, [this] { _user->logout(); });
    rows << password << logout;
    return card(texts.user(), rows, colours);
}

// Null if the row is not shown at present, as in a closed section. A result is good only until the
// next rebuild replaces the rows, so it should be looked up again rather than kept.
QCheckBox *SettingPage::switchNamed(const QString &name) const
{
    return findChild<QCheckBox *>(name);
}

// Finds any named widget, not only rows: "muteStart" gives the button.
QWidget *SettingPage::rowNamed(const QString &name) const
{
    return findChild<QWidget *>(name);
}

QComboBox *SettingPage::languageBox() const
{
    return findChild<QComboBox *>(QStringLiteral("languageBox"));
}

void SettingPage::changeEvent(QEvent *event)
{
    MenuPageScaffold::changeEvent(event);
    // Texts, icon pixmaps and title colours are fixed when a row is made, so a new language or
    // palette needs new rows. An event that arrives before the column exists goes to the base
    // class only, since build() cannot run without it.
    if (_column && (event->type() == QEvent::LocaleChange || event->type() == QEvent::PaletteChange))
        scheduleBuild();
}
