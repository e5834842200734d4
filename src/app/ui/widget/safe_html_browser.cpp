#include "app/ui/widget/safe_html_browser.h"

#include "app/ui/widget/network_image_loader.h"
#include "platform/platform_services.h"

#include <QAbstractTextDocumentLayout>
#include <QImage>
#include <QLoggingCategory>
#include <QPalette>
#include <QPointer>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>

#include <memory>

namespace {

Q_LOGGING_CATEGORY(lcHtml, "brevalo.html")

// The pictures of a "data:" address whose type is an image; anything else is no picture.
QImage dataImage(const QUrl &url)
{
    const QByteArray encoded = url.toEncoded();
    const qsizetype comma = encoded.indexOf(',');
    if (comma < 0)
        return {};
    const QByteArray header = encoded.mid(5, comma - 5).toLower(); // after "data:"
    if (!header.startsWith("image/"))
        return {};
    QByteArray payload = QByteArray::fromPercentEncoding(encoded.mid(comma + 1));
    if (header.endsWith(";base64"))
        payload = QByteArray::fromBase64(payload);
    return QImage::fromData(payload);
}

// Drops what must never reach the layout: scripts (which the layout would
// otherwise show as text), and audio, video and frames, which are not drawn.
QString withoutActiveContent(QString html)
{
    static const QRegularExpression blocks(
        QStringLiteral("<(script|iframe|frame|frameset|object|embed|audio|video|noscript)\\b[^>]*>.*?</\\1\\s*>"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression single(
        QStringLiteral("<(script|iframe|frame|object|embed|audio|video|source|track|link|meta|base)\\b[^>]*/?>"),
        QRegularExpression::CaseInsensitiveOption);
    html.remove(blocks);
    html.remove(single);
    return html;
}

} // namespace

// The document asks this for every resource; returning nothing here leaves it
// unloaded (the base document would read local files and resources itself).
class SafeHtmlDocument final : public QTextDocument {
public:
    SafeHtmlDocument(SafeHtmlBrowser *browser, std::function<QVariant(int, const QUrl &)> load)
        : QTextDocument(browser), _load(std::move(load))
    {
    }

protected:
    QVariant loadResource(int type, const QUrl &name) override { return _load(type, name); }

private:
    std::function<QVariant(int, const QUrl &)> _load;
};

SafeHtmlBrowser::SafeHtmlBrowser(QWidget *parent) : QTextBrowser(parent)
{
    setObjectName(QStringLiteral("safeHtmlBrowser"));
    setDocument(new SafeHtmlDocument(this, [this](int type, const QUrl &name) { return loadResource(type, name); }));
    setOpenLinks(false);
    setOpenExternalLinks(false);
    setFrameShape(QFrame::NoFrame);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    // The card shows through; only the base colour is set here, so the text
    // keeps following the theme's palette.
    QPalette clear;
    clear.setColor(QPalette::Base, Qt::transparent);
    setPalette(clear);
    viewport()->setAutoFillBackground(false);
    connect(this, &QTextBrowser::anchorClicked, this, &SafeHtmlBrowser::openLink);
    connect(document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, this,
            &SafeHtmlBrowser::fitHeight);
}

SafeHtmlBrowser::ImageFetch &SafeHtmlBrowser::imageFetcher()
{
    static ImageFetch fetch = [](const QUrl &url, QObject *context, std::function<void(const QImage &)> done) {
        NetworkImageLoader::fetch(url, context, std::move(done));
    };
    return fetch;
}

void SafeHtmlBrowser::setSafeHtml(const QString &html)
{
    _requested.clear();
    _pending.clear();
    setHtml(withoutActiveContent(html));
    // Keys do nothing in a text as tall as its document but go from link to
    // link: a Tab stop only for a text with one (a click still takes the
    // focus, for a selection's copy).
    bool linked = false;
    for (QTextBlock block = document()->begin(); block.isValid() && !linked; block = block.next())
        for (auto fragment = block.begin(); !fragment.atEnd() && !linked; ++fragment)
            linked = fragment.fragment().charFormat().isAnchor();
    setFocusPolicy(linked ? Qt::StrongFocus : Qt::ClickFocus);
    fitHeight();
}

QVariant SafeHtmlBrowser::loadResource(int type, const QUrl &name)
{
    const bool firstAsk = !_requested.contains(name);
    if (firstAsk)
        _requested << name;
    if (type != QTextDocument::ImageResource)
        return {};
    const QString scheme = name.scheme().toLower();
    if (scheme == QLatin1String("data")) {
        const QImage image = dataImage(name);
        return image.isNull() ? QVariant() : QVariant(image);
    }
    if (scheme != QLatin1String("https") || name.host().isEmpty()) {
        if (firstAsk)
            qCDebug(lcHtml) << "picture not loaded: only embedded and https pictures are shown";
        return {};
    }
    if (!_pending.contains(name)) {
        _pending << name;
        QPointer<SafeHtmlBrowser> self(this);
        imageFetcher()(name, this, [self, name](const QImage &image) {
            if (!self || image.isNull())
                return;
            self->document()->addResource(QTextDocument::ImageResource, name, image);
            self->document()->markContentsDirty(0, self->document()->characterCount());
            self->fitHeight();
        });
    }
    return {};
}

void SafeHtmlBrowser::openLink(const QUrl &url)
{
    // Only whole web addresses leave the application; anchors, scripts, mail
    // and local addresses do nothing.
    if (url.isRelative() || url.host().isEmpty())
        return;
    const QString scheme = url.scheme().toLower();
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https"))
        return;
    platform::services().urls().open(url);
}

int SafeHtmlBrowser::heightForWidth(int width) const
{
    // The copy asks this browser's document for its resources, so it loads no
    // more than the document itself (a copy of its own would read local files).
    std::unique_ptr<QTextDocument> copy(document()->clone(document()));
    const QMargins m = contentsMargins();
    copy->setTextWidth(std::max(1, width - m.left() - m.right()));
    return int(std::ceil(copy->size().height())) + m.top() + m.bottom();
}

QSize SafeHtmlBrowser::sizeHint() const
{
    const int width = std::max(200, this->width());
    return {QTextBrowser::sizeHint().width(), heightForWidth(width)};
}

QSize SafeHtmlBrowser::minimumSizeHint() const
{
    // The height follows the width (heightForWidth); a minimum taken at the
    // current, possibly still tiny, width would make a short text scroll.
    return {50, QFontMetrics(font()).height()};
}

void SafeHtmlBrowser::resizeEvent(QResizeEvent *event)
{
    QTextBrowser::resizeEvent(event);
    fitHeight();
}

void SafeHtmlBrowser::focusInEvent(QFocusEvent *event)
{
    QTextBrowser::focusInEvent(event);
    // Qt stops on the text first with no link chosen, which shows nothing;
    // the next Tab only then chose the first link. The focus that comes by
    // the keys goes to the link at once.
    const bool forward = event->reason() == Qt::TabFocusReason;
    if (!forward && event->reason() != Qt::BacktabFocusReason)
        return;
    QTextCursor from(document());
    from.movePosition(forward ? QTextCursor::Start : QTextCursor::End);
    setTextCursor(from);
    QTextBrowser::focusNextPrevChild(forward);
}

void SafeHtmlBrowser::fitHeight()
{
    // The whole document shows at once: the page around it scrolls, never the browser.
    verticalScrollBar()->setValue(0);
    updateGeometry();
}
