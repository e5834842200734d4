#pragma once

// A multi-select dropdown whose chosen options show as chips in a row that
// scrolls sideways. The button opens a list of check boxes (80 pixels high
// for fewer than three options, 200 otherwise, unless set); every change
// replaces the choice and announces it. The hint shows while nothing is
// chosen; a chip's x removes it ("Remove <label>" to a screen reader; the
// button and its list are named by the hint). Labels are server text, shown
// as plain text.
//
// \code
//   auto *devices = new ChipMultiSelect(texts.selectDevices());
//   devices->setOptions(deviceOptions);                 // {id, label}
//   devices->setSelected(controller.selectedDevices());
//   connect(devices, &ChipMultiSelect::selectionChanged, this,
//           [this](const QStringList &ids) { controller.setSelectedDevices(ids); });
// \endcode

#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <optional>

class QFrame;
class QHBoxLayout;
class QLabel;
class QListWidget;
class QScrollArea;
class QToolButton;

class ChipMultiSelect : public QWidget {
    Q_OBJECT
public:
    struct Option {
        QString id;
        QString label;
    };

    explicit ChipMultiSelect(const QString &hint = {}, QWidget *parent = nullptr);

    // The text shown while nothing is chosen (set again at a language switch).
    void setHint(const QString &hint);
    QString hint() const;

    void setOptions(const QList<Option> &options);
    // Ids not among the options are dropped.
    void setSelected(const QStringList &ids);
    QStringList selected() const { return _selected; }
    void setListHeight(std::optional<int> pixels) { _listHeight = pixels; }
    // The open list's height: the set one, else 80 below three options, 200 from three.
    int listHeight() const;

    void openList();
    void closeList();
    bool isListOpen() const;
    QListWidget *list() const { return _list; }
    QToolButton *dropButton() const { return _drop; }
    QStringList chipLabels() const;
    // The remove button of the chip for id, or null.
    QToolButton *chipRemoveButton(const QString &id) const;

signals:
    void selectionChanged(const QStringList &ids);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void rebuildChips();
    void nameByHint();
    void nameRemoveButtons();
    void fillList();
    void choose(const QStringList &ids);
    QString labelOf(const QString &id) const;

    QList<Option> _options;
    QStringList _selected;
    std::optional<int> _listHeight;
    QLabel *_hint;
    QScrollArea *_chipScroll;
    QWidget *_chips;
    QHBoxLayout *_chipRow;
    QToolButton *_drop;
    QFrame *_popup;
    QListWidget *_list;
};
