#include "platform/app/errorbox.h"

#include "platform/app/messageservice.h"

#include <QtGlobal>

namespace yt::app
{

namespace
{
bool g_open = false;
}

void ErrorBox::show(const QString& message)
{
    if (g_open) {
        qWarning("error while the error box is open: %s", qPrintable(message));
        return;
    }
    g_open = true;
    try {
        Messages::error(message);
    } catch (...) {
        // Without this reset, later errors would be logged and not shown.
        g_open = false;
        throw;
    }
    g_open = false;
}

void ErrorBox::show(const std::exception& error)
{
    // The database layer's errors carry the database's message as UTF-8.
    show(QString::fromUtf8(error.what()));
}

void ErrorBox::showUnknown()
{
    show(unknownMessage());
}

QString ErrorBox::unknownMessage()
{
    return QStringLiteral("Beklenmeyen bir hata oluştu.");
}

bool ErrorBox::isOpen()
{
    return g_open;
}

void ErrorCollector::show()
{
    if (m_messages.isEmpty())
        return;
    const QString text = m_messages.join(QLatin1Char('\r'));
    m_messages.clear();
    ErrorBox::show(text);
}

void ErrorCollector::note(const QString& message)
{
    if (!m_messages.contains(message))
        m_messages.append(message);
}

} // namespace yt::app
