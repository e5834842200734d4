#pragma once

// Shows HTML that the server or an alert sent, safely: no script runs, no link
// is followed in place, and nothing is read from local files or resources.
// Pictures come only from embedded "data:" images or over https through the
// application's network fetcher; a clicked link opens outside the application
// through the URL launcher, and only when it is an absolute http or https
// address. Audio, video and frames are not drawn. The browser is as tall as
// its document, so a surrounding scroll view scrolls a long text; Tab stops
// at it only while its text holds a link, and then on the link itself (the
// first by Tab, the last by Shift+Tab), shown chosen.
//
// A picture is decoded at the size it is drawn: one without a width or
// height of its own is drawn whole, no wider than the text and no taller
// than the picture height its owner gives (a photo of 4000 x 3000 pixels in
// a card 600 wide is decoded, and drawn, 600 wide at most), one with them at
// that size, each at the screen's pixel ratio. A web picture is asked for
// once the browser shows, at the size its layout gives it; when the text
// gets wider or narrower, or the picture height changes, it is asked for
// again at the new size, a moment after the last change (the loader answers
// from what it keeps unless the picture is now drawn larger than it was
// ever decoded).

#include "app/helpers/untrusted_bytes.h"

#include <QHash>
#include <QImage>
#include <QTextBrowser>
#include <QUrl>

#include <functional>
#include <optional>

class QTextBlock;
class QTextCharFormat;
class QTimer;

class SafeHtmlBrowser : public QTextBrowser {
    Q_OBJECT
public:
    explicit SafeHtmlBrowser(QWidget *parent = nullptr);

    // Lays out the HTML (scripts and styles sheets from outside are dropped).
    void setSafeHtml(const QString &html);
    // The height, in the layout's pixels, of the room the text is seen in: a
    // picture without a size of its own is drawn so that its line fits in
    // it (beside the frame, the margins and the line's descent); 0, the
    // default: any height.
    void setPictureHeight(int height);
    int pictureHeight() const { return _pictureHeight; }

    // Fetches a picture over https, decoded for the box it is drawn in
    // (device pixels), and calls done with it (a null picture on failure);
    // replaceable so that tests see what would be fetched.
    using ImageFetch = std::function<void(const QUrl &, const untrusted_bytes::Box &, QObject *context,
                                          std::function<void(const QImage &)>)>;
    static ImageFetch &imageFetcher();
    // How long after the last change of the text's width its pictures are
    // asked for at the new size.
    static constexpr int kRefitDelayMs = 250;

    // The addresses this browser asked to load, in order, allowed or not.
    const QList<QUrl> &requestedResources() const { return _requested; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    QVariant loadResource(int type, const QUrl &name) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;

private:
    void openLink(const QUrl &url);
    void fitHeight();
    // The box a picture of the text is drawn in, in device pixels: the
    // largest of its places in the text.
    untrusted_bytes::Box pictureBox(const QUrl &name) const;
    // The height a picture without a size of its own is drawn within, in
    // the layout's pixels, on its line of the block; 0: any height.
    int pictureHeightIn(const QTextBlock &block, const QTextCharFormat &format) const;
    // Asks for the web pictures whose box has changed since they were asked for.
    void fetchPictures();
    void refitLater();
    void showPicture(const QUrl &name, QImage image);

    QList<QUrl> _requested;
    // The pictures of the text and the box each was decoded or asked for
    // last (none: a web picture not asked for yet).
    QHash<QUrl, std::optional<untrusted_bytes::Box>> _pictures;
    // The pictures shown, for the document and the copies it lays out.
    QHash<QUrl, QImage> _shown;
    QTimer *_refit;
    int _pictureHeight = 0;
    // The text's width and the picture height the pictures were fitted to
    // last; invalid before the first fit.
    QSize _fitted;
};
