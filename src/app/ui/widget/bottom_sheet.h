#pragma once

// The desktop's form of a mobile bottom sheet. SidePanel: a panel at the end
// edge of the window, full height, beside the page, which stays usable.
// ModalSheet: a sheet at the bottom of the window over a dimmed page, which
// takes the input until it closes; a click on the dimmed page closes it.
// Both scroll their content, open with the focus on their first stop (the
// close button), hold it there (Tab and Shift+Tab go round their own stops,
// focus_ring.h), close with Escape and the close button (named by its
// tooltip, "Close this sheet"), and delete themselves when closed; the
// widget that had the focus when the sheet opened has it again, with its
// mark. A button that opens a sheet takes the focus on a click too
// (Qt::StrongFocus), so that by mouse as by keys it is that widget. The
// dimmed page takes no focus. Either closes when the page that opened it
// is left.
//
// \code
//   auto *sheet = BottomSheet::open(buildFilters(), this, BottomSheet::Mode::ModalSheet);
//   connect(submit, &QPushButton::clicked, sheet, &BottomSheet::close);
// \endcode

#include <QPointer>
#include <QWidget>

class QFrame;
class QScrollArea;
class QToolButton;

class BottomSheet : public QWidget {
    Q_OBJECT
public:
    enum class Mode { SidePanel, ModalSheet };
    static constexpr int kPanelWidth = 360;

    // Shows content over host's window; the sheet takes the content and
    // closes when host hides or goes.
    static BottomSheet *open(QWidget *content, QWidget *host, Mode mode = Mode::SidePanel);

    Mode mode() const { return _mode; }
    QWidget *content() const { return _content; }
    QFrame *panel() const { return _panel; }
    QToolButton *closeButton() const { return _close; }

public slots:
    void dismiss();

signals:
    void closed();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool focusNextPrevChild(bool next) override;

private:
    BottomSheet(QWidget *content, QWidget *window, Mode mode);
    void place();

    Mode _mode;
    QWidget *_content;
    QFrame *_panel;
    QScrollArea *_scroll;
    QToolButton *_close;
    QPointer<QWidget> _opener;
    QPointer<QWidget> _host;
};
