#pragma once

#include <QString>

#include <stdexcept>

// The one error type of Forkwise. Its message is shown to the user as it stands, followed by ".".
class ForkwiseError : public std::runtime_error {
public:
    explicit ForkwiseError(const QString& message) : std::runtime_error(message.toStdString()) {}

    QString message() const { return QString::fromStdString(what()); }
};
