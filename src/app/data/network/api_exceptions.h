/*
 * Carries the message of a failed request as an exception, both as a QString and as UTF-8 bytes
 * for what().
 */
#pragma once

// The one message text a failed request shows the user.

#include "app/data/network/api_response.h"

#include <QByteArray>
#include <QString>

#include <exception>

class ApiExceptions : public std::exception {
public:
    // The parameter is already moved from when _what is built, hence this->message; it also needs
    // message to stay declared before _what.
    explicit ApiExceptions(QString message) : message(std::move(message)), _what(this->message.toUtf8()) {}

    static ApiExceptions fromRequestError(const RequestError &error);

    // The pointer lasts as long as this object; changing message later does not change this text.
    const char *what() const noexcept override { return _what.constData(); }
    QString toString() const { return message; }

    QString message;

private:
    QByteArray _what;
};
