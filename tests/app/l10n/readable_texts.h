/*
 * Gathers text from a widget tree in two ways: textsOn asks the visible widgets and their models
 * for strings, then renders the same tree to add what was drawn. The property pass yields whole
 * strings, while the render pass covers widgets that draw text themselves. piecesOf cuts each
 * string into smaller parts, and piecesOn joins those parts for the whole tree in one set.
 */
#pragma once

// Every text a user can read on a widget tree: the texts of labels, buttons,
// fields, lists, tabs and table headers, the cells of item views, the
// tooltips, and whatever the widgets paint themselves (read by rendering the
// tree onto a device that keeps the drawn texts).

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QRegularExpression>
#include <QSet>
#include <QTabBar>
#include <QTextDocumentFragment>
#include <QWidget>

namespace readable {

// A paint engine that draws nothing and keeps the text of every text item.
class TextRecordingEngine : public QPaintEngine {
public:
    // Claiming all features keeps QPainter from emulating missing ones, so text arrives as text
    // items.
    TextRecordingEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}

    // A false result here would make QPainter refuse to start, and nothing would be recorded.
    bool begin(QPaintDevice *) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState &) override {}
    void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override {}
    void drawPolygon(const QPointF *, int, PolygonDrawMode) override {}
    void drawPolygon(const QPoint *, int, PolygonDrawMode) override {}
    void drawPath(const QPainterPath &) override {}
    // One string may arrive as several items, for example one per wrapped line, so entries can be
    // fragments.
    void drawTextItem(const QPointF &, const QTextItem &item) override { texts << item.text(); }
    Type type() const override { return QPaintEngine::User; }

    QStringList texts;
};

class TextRecordingDevice : public QPaintDevice {
public:
    explicit TextRecordingDevice(QSize size) : _size(size) {}

    QPaintEngine *paintEngine() const override { return &_engine; }
    QStringList texts() const { return _engine.texts; }

protected:
    // The millimetre sizes must agree with the 96 dpi below: 960 pixels are 10 inches, or 254 mm.
    // Integer division cuts off the rest, so 100 pixels give 26 mm.
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth:
            return _size.width();
        case PdmHeight:
            return _size.height();
        case PdmWidthMM:
            return _size.width() * 254 / 960;
        case PdmHeightMM:
            return _size.height() * 254 / 960;
        case PdmNumColors:
            return INT_MAX;
        case PdmDepth:
            return 32;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 96;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(devicePixelRatioFScale());
        }
        return 0;
    }

private:
    QSize _size;
    // Mutable because paintEngine() is const yet must hand out a pointer through which painting
    // adds texts.
    mutable TextRecordingEngine _engine;
};

// What the widgets under root paint as text.
inline QStringList paintedTexts(QWidget *root)
{
    // The device takes root's size so that the whole widget fits. The empty region passed to
    // render() means all of root, and hidden children are not drawn.
    TextRecordingDevice device(root->size());
    root->render(&device, QPoint(), QRegion(), QWidget::DrawChildren);
    return device.texts();
}

// HTML is reduced to what is shown: "<b>Room</b>" becomes "Room". With AutoText this happens only
// if the text looks like HTML; other formats return unchanged.
inline QString plain(const QString &text, Qt::TextFormat format)
{
    if (format == Qt::RichText || (format == Qt::AutoText && Qt::mightBeRichText(text)))
        return QTextDocumentFragment::fromHtml(text).toPlainText();
    return text;
}

// Every text a user reads on root's visible part, whole.
inline QStringList textsOn(QWidget *root)
{
    QStringList texts;
    // Visibility is judged relative to root, so the tree can be read without ever being shown.
    // Root itself counts even while hidden.
    auto visible = [root](QWidget *w) { return w == root || w->isVisibleTo(root); };
    QList<QWidget *> widgets = root->findChildren<QWidget *>();
    widgets.prepend(root);
    for (QWidget *widget : widgets) {
        if (!visible(widget))
            continue;
        texts << widget->toolTip();
        if (auto *label = qobject_cast<QLabel *>(widget))
            texts << plain(label->text(), label->textFormat());
        else if (auto *button = qobject_cast<QAbstractButton *>(widget))
            texts << button->text();
        else if (auto *edit = qobject_cast<QLineEdit *>(widget))
            texts << edit->placeholderText();
        else if (auto *group = qobject_cast<QGroupBox *>(widget))
            texts << group->title();
        // Reads the entries of a closed list too, which painting would miss.
        if (auto *box = qobject_cast<QComboBox *>(widget))
            for (int i = 0; i < box->count(); ++i)
                texts << box->itemText(i);
        if (auto *tabs = qobject_cast<QTabBar *>(widget))
            for (int i = 0; i < tabs->count(); ++i)
                texts << tabs->tabText(i) << tabs->tabToolTip(i);
        if (auto *header = qobject_cast<QHeaderView *>(widget); header && header->model())
            for (int i = 0; i < header->count(); ++i)
                texts << header->model()->headerData(i, header->orientation()).toString();
        // A QHeaderView is also an item view, so a visible header reads its model's cells again.
        // Only rows directly under the root index are read, at most 200; children of tree rows are
        // not visited.
        if (auto *view = qobject_cast<QAbstractItemView *>(widget); view && view->model()) {
            const QAbstractItemModel *model = view->model();
            for (int row = 0; row < qMin(model->rowCount(view->rootIndex()), 200); ++row)
                for (int column = 0; column < model->columnCount(view->rootIndex()); ++column) {
                    const QModelIndex cell = model->index(row, column, view->rootIndex());
                    texts << cell.data(Qt::DisplayRole).toString() << cell.data(Qt::ToolTipRole).toString();
                }
        }
    }
    texts << paintedTexts(root);
    texts.removeAll(QString());
    return texts;
}

// A shown text and the pieces it is built from ("Priority : High", "Name\nValue").
inline QStringList piecesOf(const QString &text)
{
    static const QRegularExpression separators(QStringLiteral("\\s*[:\\n|\\x{2026}]\\s*"));
    // The whole text stays as the first piece: "Priority : High" gives itself, "Priority" and
    // "High".
    QStringList pieces{text.trimmed()};
    for (const QString &piece : text.split(separators, Qt::SkipEmptyParts))
        pieces << piece.trimmed();
    // A sentence's closing stop is no part of its text.
    for (qsizetype i = pieces.size() - 1; i >= 0; --i)
        if (pieces.at(i).endsWith(QLatin1Char('.')))
            pieces << pieces.at(i).chopped(1);
    // The loop above runs backwards from the old end, so pieces it appends are not visited again:
    // "Wait.." adds "Wait." but not "Wait".
    pieces.removeAll(QString());
    return pieces;
}

// As a set it drops order and repeats, so it answers whether a text appears, not how often.
inline QSet<QString> piecesOn(QWidget *root)
{
    QSet<QString> pieces;
    for (const QString &text : textsOn(root))
        for (const QString &piece : piecesOf(text))
            pieces.insert(piece);
    return pieces;
}

} // namespace readable
