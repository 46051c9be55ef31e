#pragma once

#include <QString>

#include <stdexcept>

namespace yt::finance
{

// A finance rule refused an input (a repeated kind code, an amount that is not a number, no member):
// its message is meant for the operator and is shown in the program's error box; nothing was stored.
class FinanceError : public std::runtime_error
{
public:
    explicit FinanceError(const QString& message) : std::runtime_error(message.toUtf8().toStdString()) {}
    QString message() const { return QString::fromUtf8(what()); }
};

} // namespace yt::finance
