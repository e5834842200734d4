#pragma once

// What the building information dialogs share: their fixed light look, the
// pieces their cards are made of, and the frame's loading template.

#include "app/controller/load_status.h"
#include "app/data/model/location/building_list.h"
#include "app/ui/view/location/building_info_dialogs.h"

#include <QFrame>
#include <QPointer>

#include <functional>
#include <initializer_list>

class QLabel;
class QMouseEvent;

namespace info_parts {

// The dialogs keep one light look whatever the application's theme.
QPalette lightPalette();
QLabel *text(const QString &value, double points, bool bold = false);
QWidget *titleWidget(const QString &title, bool bold = true);
QWidget *leadingWidget(char16_t glyph, const QString &title = {});
QWidget *endingWidget(const QString &title, const QString &value);
QWidget *highlightInfo(const QString &value, const QString &title);

// A tile of width 100 with a count; a tap runs `open` while the count is above 0.
class CountTile : public QFrame {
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
                self->showError(QStringLiteral("Error: ") + load_status::messageOf(error));
        }
    }(QPointer<InfoDialogFrame>(this), std::move(fetch), std::move(build));
}
