#pragma once

// The keyboard on every page and on the navigator's dialogs, in one place
// rather than per page:
//
// - A page opens with the focus on its first stop (unless the page put it
//   on a widget of its own), and the focus mark shows, so the first Return
//   or Space is seen before it is pressed.
// - The keys that read (Up, Down, Page Up, Page Down, Home, End) scroll the
//   page wherever the focused widget does not take them: the focus on a
//   button (the back arrow, a dialog's close button), on nothing, or on a
//   widget that lets them pass. Lists, drop-downs, text fields and grids of
//   cards keep them. A page with scrolling parts within scrolling parts
//   reads down the outer one first, then the inner one, and back up the
//   other way round.
// - Space, Return and Enter press a button only while it shows its mark:
//   a press on a button focused without one shows the mark instead.
// - Whatever takes the focus, in any window of the application, by Tab,
//   Shift+Tab, a wrap-around or the program, is scrolled into view
//   (focus_ring::bringIntoView); a click leaves the page where it is.
//
// The navigator makes one for its window:
//
// \code
//   _keys = new PageKeys(*this);       // filters the application's keys
//   _keys->pageShown(page);            // after each page change
// \endcode

#include <QObject>
#include <QPointer>

class QAbstractScrollArea;
class QWidget;

namespace navigation {

class Navigator;

class PageKeys : public QObject {
public:
    explicit PageKeys(Navigator &navigator);

    // Gives the page's first stop the focus once the events of its opening
    // have run, and shows the mark; a focus the page set inside itself stays.
    void pageShown(QWidget *page);

    // The first widget of the page that Tab stops on, or null.
    static QWidget *firstStop(QWidget *page);
    // Scrolls the part of root that the key reads on, as the key would;
    // false when nothing in root scrolls. focus: the focused widget or null.
    static bool scrollByKey(QWidget *root, const QWidget *focus, int key);
    // The parts of root that scroll vertically now, outer before inner.
    static QList<QAbstractScrollArea *> scrollingParts(QWidget *root);
    // Up and Down on a button inside grid are the grid's own (it moves the
    // focus among its buttons by the arrows): the page does not scroll by them.
    static void leaveArrowsTo(QWidget *grid);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The page or dialog whose keys the filter looks after in this window, or null.
    QWidget *keyRoot(QWidget *window) const;
    void giveFirstStopFocus(QWidget *page);

    Navigator &_navigator;
};

} // namespace navigation
