#pragma once

// The page of a menu entry that has no page in this client: its title, the
// side drawer, and "No Privileges" over a faint user picture.

#include "app/ui/widget/menu_page_scaffold.h"

class UnderDevelopment : public MenuPageScaffold {
    Q_OBJECT
public:
    static inline const QString kPicture = QStringLiteral(":/assets/images/user.png");

    explicit UnderDevelopment(const QString &title, QWidget *parent = nullptr);

    // The "No Privileges" text as shown.
    QString message() const;

protected:
    void changeEvent(QEvent *event) override;

private:
    class Body;
    Body *_body;
};
