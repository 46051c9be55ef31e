#pragma once

#include <QList>
#include <QString>

#include <functional>

namespace yt::cardholders
{

// Which hand-over fields of the data module a member command fills before its window opens.
enum class MemberHandOverFields {
    AktifKartSira,    // the key
    BelgeKartSira,    // the key
    AktifKartSiraSms, // the key, and SmsTel, SmsAd, SmsSoyad from the card holder
};

// A command of the card-holder record's bar manager (on no bar) that opens the window of the class
// `window` for the current card holder. The command is enabled exactly when the program has a window of
// that class; this table is the one place where a member command is tied to its window.
struct MemberCommand {
    QString id;
    QString caption;
    QString window;
    MemberHandOverFields handOver = MemberHandOverFields::AktifKartSira;
    bool centred = false; // shown centred on the desktop
};
const QList<MemberCommand>& memberCommands();

// The card holder a member command hands over.
struct MemberHandOver {
    double key = 0; // KART.SIRA
    QString ceptel;
    QString adi;
    QString soyadi;
};

// The program's side of the member commands: which window classes exist, and opening one modally for
// a card holder after filling the command's hand-over fields. Unset, every member command is disabled.
class MemberWindows
{
public:
    using Has = std::function<bool(const QString& window)>;
    using Open = std::function<void(const MemberCommand& command, const MemberHandOver& holder)>;

    static void set(Has has, Open open);
    static void clear() { set({}, {}); }
    static bool has(const QString& window);
    static void open(const MemberCommand& command, const MemberHandOver& holder);
};

} // namespace yt::cardholders
