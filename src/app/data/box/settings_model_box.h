#pragma once

// The box of number-format settings. It is opened with the others, under a
// fixed name, and nothing reads or writes it, so the holder keeps nothing.

#include "app/data/box/box_holder.h"

class SettingsModelBox : public BoxHolder {
public:
    static inline const QString kBoxName = QStringLiteral("SettingsModelBoxV1");

    QCoro::Task<> openBox() override;
    QString getBoxName() const override { return kBoxName; }
    bool isOpen() const override;
};
