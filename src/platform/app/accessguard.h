#pragma once

#include <QString>

#include <functional>

namespace yt::app
{

// Guards an operation with the workstation's access code `YetkiKodu`. The typed code is compared as
// text; it is shown as "*" while typed; a cancelled box counts as a wrong code; an unset code matches
// nothing.
class AccessGuard
{
public:
    using Matcher = std::function<bool(const QString& typed)>;
    // The guard of this workstation's code.
    AccessGuard();
    explicit AccessGuard(Matcher matches);

    // Silent: the input box with the operation's title and prompt; true when the operation may run.
    // A wrong code shows nothing.
    bool silent(const QString& title, const QString& prompt) const;
    // Stopping: the input box; a wrong code ends the program. A right code shows the "Tebrikler" box
    // with the confirmation text first.
    bool stopping(const QString& title, const QString& prompt, const QString& confirmation) const;
    // Field: the code typed in the operation's masked field under the caption "Şifre Onayı"; otherwise
    // as the stopping variant.
    bool field(const QString& typed, const QString& confirmation) const;

    static QString fieldCaption() { return QStringLiteral("Şifre Onayı"); }
    static QString confirmationTitle() { return QStringLiteral("Tebrikler"); }

private:
    bool confirmOrEnd(bool right, const QString& confirmation) const;

    Matcher m_matches;
};

} // namespace yt::app
