/*
 * Checks a typed code through a replaceable matcher. The stopping and field variants differ only
 * in where the text comes from and share confirmOrEnd(), while the silent one just returns the
 * result.
 */
#include "platform/app/accessguard.h"

#include "platform/app/ending.h"
#include "platform/app/messageservice.h"
#include "platform/app/workstation.h"
#include "platform/sys/workstationsettings.h"

namespace yt::app
{

AccessGuard::AccessGuard()
    : m_matches([](const QString& typed) { return workstation().accessCodeMatches(typed); })
{
}

AccessGuard::AccessGuard(Matcher matches) : m_matches(std::move(matches)) {}

bool AccessGuard::silent(const QString& title, const QString& prompt) const
{
    const std::optional<QString> typed = Messages::askMasked(title, prompt);
    // A cancelled box gives no value, so the matcher is not called.
    return typed && m_matches(*typed);
}

bool AccessGuard::stopping(const QString& title, const QString& prompt, const QString& confirmation) const
{
    const std::optional<QString> typed = Messages::askMasked(title, prompt);
    return confirmOrEnd(typed && m_matches(*typed), confirmation);
}

bool AccessGuard::field(const QString& typed, const QString& confirmation) const
{
    return confirmOrEnd(m_matches(typed), confirmation);
}

bool AccessGuard::confirmOrEnd(bool right, const QString& confirmation) const
{
    if (!right) {
        // Ending::end() returns to its caller, so false is still needed to stop the guarded
        // operation.
        Ending::end();
        return false;
    }
    Messages::plain(confirmation, confirmationTitle());
    return true;
}

} // namespace yt::app
