#pragma once

#include "gallery/model/sample_view.h"
#include "gallery/sample_list/sample_list.h"

#include <QPointer>
#include <QWidget>

class QCheckBox;
class QLabel;
class QLineEdit;
class QShortcut;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class QVBoxLayout;

namespace sample_gallery {

// The gallery window: every registry key listed under its group, a filter box,
// and the opened sample beside the list. Opening a sample closes (disposes) the
// one shown before. Light or dark look and right-to-left layout apply to the
// sample area, charts included.
//
// At a phone's width (narrower than narrowWidth) the window shows either the list
// or the sample, each at the window's whole width: the arrows move through the
// list, a tap or Return opens the sample, and its "Samples" button, Escape,
// Alt+Left or Backspace go back to the list. The window opens at 1280x820, or at
// what the screen can show of that.
class GalleryWindow : public QWidget {
    Q_OBJECT
public:
    explicit GalleryWindow(QWidget *parent = nullptr);
    ~GalleryWindow() override;

    const sample_list::SampleRegistry &registry() const { return _registry; }

    // Shows the entries whose key contains text (any case); groups left empty are hidden.
    void setFilter(const QString &text);
    // The keys the list shows now, in order.
    QStringList visibleKeys() const;

    // Closes the current sample and opens key's (matched ignoring case); false (with
    // the reason in the status line) for an unknown key or a sample that could not be made.
    bool openSample(const QString &key);
    void closeSample();
    SampleView *currentSample() const { return _current; }
    QString currentKey() const;
    QWidget *sampleArea() const { return _area; }

    void setDark(bool dark);
    bool isDark() const { return _dark; }
    void setSampleRightToLeft(bool rightToLeft);
    bool isSampleRightToLeft() const { return _rightToLeft; }

    QString statusText() const;

    static constexpr int narrowWidth = 600;
    // Narrower than narrowWidth: the list and the sample take turns.
    bool isNarrow() const { return _narrow; }
    // Whether the list shows (always in a wide window) and whether the sample does.
    bool isListShown() const;
    bool isSampleShown() const;
    // In a narrow window: back from the sample to the list.
    void showList();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    // Narrow: opens the entry's sample, or shows it again when it is open.
    void chooseInNarrowList(QTreeWidgetItem *item);
    void showPages();
    void fillList();
    void applyLook();
    void applyChartThemes();
    void setStatus(const QString &text);
    void selectInList(const QString &key);

    sample_list::SampleRegistry _registry;
    QWidget *_side = nullptr;
    QWidget *_main = nullptr;
    QToolButton *_back = nullptr;
    QList<QShortcut *> _backKeys; // Escape, Alt+Left, Backspace: narrow, to the list
    bool _narrow = false;
    bool _sampleFirst = false; // narrow: the sample shows rather than the list
    QLineEdit *_filter = nullptr;
    QTreeWidget *_list = nullptr;
    QWidget *_area = nullptr;
    QVBoxLayout *_areaLayout = nullptr;
    QLabel *_status = nullptr;
    QCheckBox *_darkToggle = nullptr;
    QCheckBox *_rtlToggle = nullptr;
    QPointer<SampleView> _current;
    bool _dark = false;
    bool _rightToLeft = false;
};

} // namespace sample_gallery
