#pragma once

// A page over the whole window that shows one loaded record: its content
// fills the page, the close, information and share buttons sit at the top
// end corner (close always, the others only beside a loaded record), close
// leaves the page, and
// turning the device between portrait and landscape builds the content
// again. A subclass builds its content in rebuild() and hands it over with
// setContent().
//
// \code
//   class MyView : public FullScreenPage {
//       void rebuild() override { setContent(buildFor(status()), status().isSuccess()); }
//       bool showsRecord() const override { return _controller->status().isSuccess(); }
//       void showInformation() override { showInformationDialog(makeDialog()); }
//   };
// \endcode

#include <QWidget>

class FullScreenButtons;
class QDialog;
class QToolButton;
class QVBoxLayout;

class FullScreenPage : public QWidget {
    Q_OBJECT
public:
    explicit FullScreenPage(QWidget *parent = nullptr);

    QToolButton *closeButton() const;
    QToolButton *infoButton() const;
    QToolButton *shareButton() const;
    QWidget *content() const { return _content; }

    // The record's details in a dialog; nothing before the record is loaded.
    virtual void showInformation() = 0;

protected:
    virtual void rebuild() = 0;
    // True while a loaded record is shown: only then does a turn rebuild.
    virtual bool showsRecord() const = 0;

    // Replaces the content (the old one is deleted later) and shows or hides
    // the information and share buttons; close stays. Notes the orientation
    // the content was built for.
    void setContent(QWidget *content, bool showButtons);
    // The orientation of the last setContent().
    bool isPortrait() const { return _portrait; }
    // Shows the dialog through the navigator (dismissed by a click outside).
    void showInformationDialog(QDialog *dialog);

    void resizeEvent(QResizeEvent *event) override;

private:
    QVBoxLayout *_layout;
    FullScreenButtons *_buttons;
    QWidget *_content = nullptr;
    bool _portrait = false;
};
