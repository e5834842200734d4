#include "app/ui/view/alert/alert_attachment_view.h"

#include "app/helpers/share_images.h"
#include "app/helpers/string_functions.h"
#include "app/helpers/untrusted_bytes.h"
#include "app/l10n/language_follower.h"
#include "app/navigation/navigator.h"
#include "app/ui/view/alert/alert_view_parts.h"
#include "app/ui/widget/focus_ring.h"
#include "app/ui/widget/image_ui_loading_animation.h"
#include "app/ui/widget/localized_texts.h"
#include "app/ui/widget/material_icon.h"
#include "app/ui/widget/pdf_viewer.h"
#include "app/ui/widget/picture_viewer.h"
#include "platform/platform.h"
#include "platform/platform_services.h"

#include <QDir>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLoggingCategory>
#include <QProgressBar>
#include <QScrollArea>
#include <QStackedLayout>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

Q_LOGGING_CATEGORY(lcAttachmentView, "brevalo.alerts.attachment.view")

// The attachment's name over what the page shows of it.
QLabel *attachmentTitle(const QString &name)
{
    auto *title = new QLabel(name);
    title->setObjectName(QStringLiteral("attachmentTitle"));
    title->setTextFormat(Qt::PlainText);
    title->setWordWrap(true);
    title->setAlignment(Qt::AlignCenter);
    QFont font = title->font();
    font.setPixelSize(24);
    font.setBold(true);
    title->setFont(font);
    return title;
}

QToolButton *roundButton(const QString &toolTip, const char *name, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setIconSize(QSize(24, 24));
    button->setFixedSize(56, 56);
    button->setToolTip(toolTip);
    return button;
}

} // namespace

QString createPDF(const QString &pdfBase64)
{
    const std::optional<QByteArray> bytes = untrusted_bytes::fromBase64(pdfBase64);
    if (!bytes || !untrusted_bytes::hasPdfSignature(*bytes)) {
        qCWarning(lcAttachmentView) << "The attachment is not a PDF file";
        return {};
    }
    return share_images::writeShareFile(AlertAttachmentController::kPdfName, *bytes);
}

MyPDFView::MyPDFView(QString pdfBase64, QWidget *parent)
    : QWidget(parent), _pdfBase64(std::move(pdfBase64)), _stack(new QStackedLayout(this)), _spinner(nullptr),
      _viewer(new PdfViewer)
{
    setObjectName(QStringLiteral("myPdfView"));
    QWidget *busy = alert_view_parts::spinner();
    _spinner = busy->findChild<QProgressBar *>();
    showFailureTexts();
    l10n::followLanguage(this, [this] { showFailureTexts(); });
    _stack->addWidget(busy);
    _stack->addWidget(_viewer);
    _isLoading = true;
    // Written after the first paint, so the spinner shows meanwhile.
    QTimer::singleShot(0, this, &MyPDFView::load);
}

void MyPDFView::showFailureTexts()
{
    const AppLocalizations &texts = localizedTexts(this);
    _viewer->setFailureText(texts.failed());
    _viewer->setUnreadableText(texts.pdfUnreadable());
}

void MyPDFView::load()
{
    // On its page by now: the texts of the page's language.
    showFailureTexts();
    _pFile = createPDF(_pdfBase64);
    // Bytes that are no PDF (another kind of file, a cut one) say why rather
    // than show a spinner that never ends; a PDF whose file could not be
    // written is shown from its bytes.
    const bool shown =
        _pFile.isEmpty() ? _viewer->openBytes(untrusted_bytes::fromBase64(_pdfBase64).value_or(QByteArray()))
                         : _viewer->openFile(_pFile);
    _isLoading = false;
    _stack->setCurrentWidget(_viewer);
    emit loaded(shown);
}

AlertAttachmentView::AlertAttachmentView(const QVariantMap &arguments, QWidget *parent)
    : QWidget(parent), _controller(arguments)
{
    setObjectName(QStringLiteral("AlertAttachmentView"));
    const AppLocalizations &texts = localizedTexts(this);
    _layout = new QVBoxLayout(this);
    _layout->setContentsMargins(0, 0, 0, 0);

    _buttons = new QWidget(this);
    auto *row = new QHBoxLayout(_buttons);
    row->setContentsMargins(16, 8, 16, 16);
    _back = roundButton(texts.back(), "backButton", _buttons);
    _share = roundButton(texts.shareThisItem(), "shareButton", _buttons);
    paintButtons();
    // Centred at the bottom and spread evenly.
    row->addStretch(1);
    row->addWidget(_back);
    row->addStretch(1);
    row->addWidget(_share);
    row->addStretch(1);
    connect(_back, &QToolButton::clicked, this, [this] {
        if (navigation::Navigator *shown = alert_view_parts::navigator())
            if (shown->current() == this)
                shown->pop();
    });
    connect(_share, &QToolButton::clicked, this, &AlertAttachmentView::share);
    // The tooltip and a message on show follow a language switch.
    l10n::followLanguage(this, [this] { setShareProblem(_shareProblem); });
    _layout->addWidget(_buttons);

    _controller->status.watch(this, [this](const auto &) { rebuild(); });
    connect(_controller.get(), &BaseController::busyChanged, this, [this](bool busy) {
        _buttons->setVisible(!busy);
        if (!busy)
            QTimer::singleShot(0, this, &AlertAttachmentView::focusFirstStop);
    });
    rebuild();
}

void AlertAttachmentView::paintButtons()
{
    const QColor colour = palette().color(QPalette::ButtonText);
    _back->setIcon(materialIcon(MaterialGlyph::arrowBack, colour));
    _share->setIcon(materialIcon(MaterialGlyph::share, colour));
}

void AlertAttachmentView::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        paintButtons();
}

void AlertAttachmentView::rebuild()
{
    for (QPointer<QWidget> *part : {&_content, &_emptyTitle})
        if (QWidget *widget = part->data()) {
            _layout->removeWidget(widget);
            widget->deleteLater();
            *part = nullptr;
        }
    _buttons->setVisible(!_controller->isBusy());
    // Share offers only what is shown: a picture that decoded, a PDF that
    // opened. One that could not be read keeps Share clickable, and a click
    // says why (a disabled button would say nothing); with nothing loaded,
    // Share is disabled.
    _share->setEnabled(false);
    setShareProblem(nullptr);
    const auto &status = _controller->status();
    switch (status.kind) {
    case LoadState::loading: {
        auto *holder = new QWidget(this);
        auto *centre = new QVBoxLayout(holder);
        auto *placeholder = new ImageUiLoadingAnimation(holder);
        placeholder->setObjectName(QStringLiteral("attachmentLoading"));
        placeholder->setFixedSize(300, 200);
        centre->addWidget(placeholder, 0, Qt::AlignCenter);
        _content = holder;
        break;
    }
    case LoadState::empty: {
        // A PDF without content is no document that can be shown; anything
        // else has no picture. Either follows a language switch.
        const TextGetter text = _controller->emptyAttachmentType() == AlertAttachmentType::pdf
                                    ? &AppLocalizations::pdfUnreadable
                                    : &AppLocalizations::noImage;
        QLabel *empty = alert_view_parts::centredText((localizedTexts(this).*text)(), "noImageText", this);
        l10n::followLanguage(empty, [empty, text] { empty->setText((localizedTexts(empty).*text)()); });
        _content = empty;
        // Named as a picture with content is: the page says what it is about.
        if (!_controller->emptyAttachmentName().isEmpty()) {
            _emptyTitle = attachmentTitle(_controller->emptyAttachmentName());
            _layout->insertWidget(0, _emptyTitle);
        }
        if (_controller->emptyAttachmentType() != AlertAttachmentType::none) {
            _share->setEnabled(true);
            setShareProblem(_controller->emptyAttachmentType() == AlertAttachmentType::pdf
                                ? &AppLocalizations::pdfNotShareable
                                : &AppLocalizations::pictureNotShareable);
        }
        break;
    }
    case LoadState::error: {
        QLabel *failure = alert_view_parts::centredText(QString(), "errorText", this);
        showKnownText(failure, status.message);
        _content = failure;
        break;
    }
    case LoadState::success:
        _content = attachmentContent(*status.value.value());
        break;
    }
    _layout->insertWidget(_emptyTitle ? 1 : 0, _content, 1);
}

void AlertAttachmentView::focusFirstStop()
{
    // The page opened while it loaded, with nothing to stop at yet: Qt left
    // the focus on the page itself, where no key acts and nothing shows it.
    // Once the load is over (and what it shows is laid out), the first stop
    // takes it, marked.
    const navigation::Navigator *shown = alert_view_parts::navigator();
    const QWidget *focus = window()->focusWidget();
    if (shown && shown->current() == this && (!focus || focus == this || !focus->isVisible()))
        focus_ring::focusFirst(this);
}

QWidget *AlertAttachmentView::attachmentContent(const AlertAttachmentsModel &attachment)
{
    auto *scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("attachmentContent"));
    // No stop of its own: a click on the picture leaves the focus where it was.
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *column = new QWidget;
    auto *layout = new QVBoxLayout(column);
    layout->addWidget(attachmentTitle(attachment.attachmentName));

    auto *box = new QWidget;
    box->setObjectName(QStringLiteral("attachmentBox"));
    box->setFixedHeight(std::max(0, alert_view_parts::pageWindowSize().height() - kReservedHeight));
    auto *boxLayout = new QVBoxLayout(box);
    boxLayout->setContentsMargins(0, 0, 0, 0);
    switch (attachment.attachmentType) {
    case AlertAttachmentType::image: {
        auto *viewer = new PictureViewer;
        viewer->setObjectName(QStringLiteral("pictureViewer"));
        viewer->setFailureText(localizedTexts(this).failed());
        const bool shown = viewer->setBase64(attachment.attachment);
        _share->setEnabled(true);
        if (!shown)
            setShareProblem(&AppLocalizations::pictureNotShareable);
        boxLayout->addWidget(viewer);
        break;
    }
    case AlertAttachmentType::pdf: {
        auto *pdf = new MyPDFView(attachment.attachment);
        // Offered once written and shown; one that does not show cannot be read.
        connect(pdf, &MyPDFView::loaded, this, [this](bool shown) {
            _share->setEnabled(true);
            setShareProblem(shown ? nullptr : &AppLocalizations::pdfNotShareable);
        });
        boxLayout->addWidget(pdf);
        break;
    }
    case AlertAttachmentType::none:
        break;
    }
    layout->addWidget(box);
    layout->addStretch(1);
    scroll->setWidget(column);
    return scroll;
}

void AlertAttachmentView::setShareProblem(TextGetter problem)
{
    _shareProblem = problem;
    const AppLocalizations &texts = localizedTexts(this);
    _share->setToolTip(problem ? (texts.*problem)() : texts.shareThisItem());
}

QString AlertAttachmentView::shareProblem() const
{
    return _shareProblem ? (localizedTexts(this).*_shareProblem)() : QString();
}

void AlertAttachmentView::showShareFailure(const QString &message)
{
    if (navigation::Navigator *shown = alert_view_parts::navigator())
        shown->showSnackbar(localizedTexts(this).failed(), message);
}

void AlertAttachmentView::share()
{
    if (_shareProblem) {
        showShareFailure(shareProblem());
        return;
    }
    const QRect origin(_share->mapToGlobal(QPoint(0, 0)), _share->size());
    QCoro::connect(_controller->shareFilePlus(origin), this, [this](bool offered) {
        // What is shown was checked: only its file can have failed.
        if (!offered && _controller->attachmentModel() &&
            _controller->attachmentModel()->attachmentType != AlertAttachmentType::none)
            showShareFailure(localizedTexts(this).shareFileNotWritten().arg(string_functions::isolated(
                QDir::toNativeSeparators(platform::services().share().folderPath()))));
    });
}
