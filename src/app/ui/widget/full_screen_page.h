#pragma once

// A page over the whole window that shows one loaded record: its content
// fills the page, the close, information and share buttons sit at the top
// end corner (close always, the others only beside a loaded record), close
// leaves the page, and turning the device between portrait and landscape
// builds the content again.
//
// A view of the gallery's sample view base: the subclass's state builds the
// content (SampleView's build cycle); after every build the page shows or
// hides the buttons and raises them over the new content.
//
// \code
//   class _MyViewState : public ViewState {
//       QWidget *build() override { return contentFor(controller->status()); }
//   };
//   class MyView : public FullScreenPage {
//       MyView() : FullScreenPage(QStringLiteral("MyView")) { ensureBuilt(); }
//       std::unique_ptr<ViewState> createState() const override { return std::make_unique<_MyViewState>(); }
//       bool showsRecord() const override { return controller().status().isSuccess(); }
//       void showInformation() override { showInformationDialog(makeDialog()); }
//   };
// \endcode

#include "gallery/model/sample_view.h"

class FullScreenButtons;
class QDialog;
class QToolButton;

class FullScreenPage : public SampleView {
    Q_OBJECT
public:
    explicit FullScreenPage(const QString &key, QWidget *parent = nullptr);

    QToolButton *closeButton() const;
    QToolButton *infoButton() const;
    QToolButton *shareButton() const;

    // The record's details in a dialog; nothing before the record is loaded.
    virtual void showInformation() = 0;

protected:
    // True while a loaded record is shown: only then does a turn rebuild, and
    // only then are the information and share buttons shown.
    virtual bool showsRecord() const = 0;
    // After every build: shows or hides the information and share buttons
    // (close stays), notes the orientation the content was built for and
    // raises the buttons over it. A subclass that offers share less often
    // narrows it after calling this.
    virtual void contentBuilt();

    // The orientation of the last build.
    bool isPortrait() const { return _portrait; }
    // Shows the dialog through the navigator (dismissed by a click outside).
    void showInformationDialog(QDialog *dialog);

    void resizeEvent(QResizeEvent *event) override;

private:
    FullScreenButtons *_buttons;
    bool _portrait = false;
};
