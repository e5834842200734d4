#pragma once

// What the building information dialogs share: their fixed light look, the
// pieces their cards are made of, and the frame's loading template.

#include "app/controller/load_status.h"
#include "app/data/model/location/building_list.h"
#include "app/ui/theme/app_theme.h"
#include "app/ui/view/location/building_info_dialogs.h"

#include <QFrame>
#include <QPointer>

#include <functional>
#include <initializer_list>

class QLabel;
class QMouseEvent;

namespace info_parts {

// The dialogs keep one light look, seeded from black, whatever the
// application's theme.
const apptheme::AppTheme &lightLook();
// Gives root and every widget under it the light look's palette. An
// application style sheet keeps children from taking a parent's palette, so
// each widget is told; call it again after adding widgets.
void keepLightLook(QWidget *root);
QLabel *text(const QString &value, double points, bool bold = false);
QWidget *titleWidget(const QString &title, bool bold = true);
QWidget *leadingWidget(char16_t glyph, const QString &title = {});
QWidget *endingWidget(const QString &title, const QString &value);
QWidget *highlightInfo(const QString &value, const QString &title);

// Makes the label's font smaller, down to minPoints, until its longest word
// fits `width`; the label wraps between words. Never elides.
void shrinkToFit(QLabel *label, int width, double minPoints);

// A tile of width 100 with a value over its title. The texts shrink until
// their longest word fits and wrap between words; the tile is as high as its
// wrapped texts, so no line overlaps another in any language.
class InfoTile : public QFrame {
public:
    static constexpr int kWidth = 100;

    InfoTile(const QString &value, const QString &title, bool bordered);

    // Its height follows from its own width alone, so the layout around it
    // takes the size hints (a height for the layout's width would be wrong).
    bool hasHeightForWidth() const override { return false; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
};

// A tile with a count; a tap runs `open` while the count is above 0.
class CountTile : public InfoTile {
public:
    CountTile(qint64 count, const QString &title, bool bordered, std::function<void()> open);

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    qint64 _count;
    std::function<void()> _open;
};

QWidget *row(std::initializer_list<QWidget *> parts);
QFrame *divider();
QWidget *infoCard(QWidget *leading, QWidget *title, const QList<QWidget *> &rows);
QWidget *shimmeringCard();
QString upper(const QStringList &parts);
QString cityLine(const Building &building);
QString buildingLine(const Building &building);
QString sentenceCase(QString text);

struct SpaceCard {
    char16_t glyph;
    QString caption;
    QString title;
    QList<QWidget *> rows;
};
QWidget *spaceCards(const QList<SpaceCard> &cards);

// A bordered card, tappable as a whole.
class TapCard : public QFrame {
public:
    explicit TapCard(std::function<void()> tap);

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    std::function<void()> _tap;
};

QWidget *cardList(const QList<QWidget *> &cards);

} // namespace info_parts

template <class T>
void InfoDialogFrame::load(std::function<QCoro::Task<T>()> fetch, std::function<QWidget *(const T &)> build)
{
    showLoading(info_parts::shimmeringCard());
    [](QPointer<InfoDialogFrame> self, std::function<QCoro::Task<T>()> fetch,
       std::function<QWidget *(const T &)> build) -> QCoro::Task<> {
        try {
            T result = co_await fetch();
            if (self)
                self->showContent(build(result));
        } catch (const std::exception &error) {
            if (self)
                self->showError(load_status::messageOf(error));
        }
    }(QPointer<InfoDialogFrame>(this), std::move(fetch), std::move(build));
}
