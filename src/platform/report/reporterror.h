#pragma once

#include <QString>

#include <stdexcept>

namespace yt::report
{

// Every failure of the report layer: a template that cannot be read, a field that no data source has,
// a printer that is missing, a file that cannot be written. The text is meant for the user.
class ReportError : public std::runtime_error
{
public:
    explicit ReportError(const QString& message)
        : std::runtime_error(message.toStdString()), m_message(message)
    {
    }
    const QString& message() const { return m_message; }

private:
    QString m_message;
};

} // namespace yt::report
