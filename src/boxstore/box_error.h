#pragma once

#include <QString>

#include <stdexcept>

namespace boxstore {

// Every failure of the box store: decoding, writing, locking and misuse.
class BoxError : public std::runtime_error {
public:
    explicit BoxError(const QString &message) : std::runtime_error(message.toStdString()) {}
    QString message() const { return QString::fromStdString(what()); }
};

} // namespace boxstore
