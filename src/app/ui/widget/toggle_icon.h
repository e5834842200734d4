#pragma once

#include <QToolButton>

#include <functional>
#include <memory>

namespace boxstore {
class Box;
}

// An icon button bound to a flag of the "settings" box: a sun while the flag
// is true, a crescent moon while it is false. A tap stores the negated flag
// and hands the box and the new flag to onToggle; the button follows every
// change of the box.
class ToggleIcon : public QToolButton {
    Q_OBJECT
public:
    static constexpr int kIconSize = 20;

    using OnToggle = std::function<void(boxstore::Box &box, bool val)>;

    // The "settings" box is the one open in the registered box store.
    ToggleIcon(QString settingsKey, bool defaultValue, OnToggle onToggle, QWidget *parent = nullptr);
    ToggleIcon(std::shared_ptr<boxstore::Box> settingsBox, QString settingsKey, bool defaultValue,
               OnToggle onToggle, QWidget *parent = nullptr);

    // The stored flag, or the default when the key holds no flag.
    bool value() const;

protected:
    void changeEvent(QEvent *event) override;

private:
    void toggle();
    void rebuild();

    std::shared_ptr<boxstore::Box> _box;
    QString _settingsKey;
    bool _defaultValue;
    OnToggle _onToggle;
};
