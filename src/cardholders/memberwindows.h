#pragma once

#include <QList>
#include <QString>

#include <functional>

namespace yt::cardholders
{

// Which hand-over fields of the data module a record-window command fills before its window opens.
enum class MemberHandOverFields {
    AktifKartSira,    // the key
    BelgeKartSira,    // the key
    AktifKartSiraSms, // the key, and SmsTel, SmsAd, SmsSoyad from the card holder
    RaporTipi,        // the command's list kind
};

// A command of the card-holder record that opens the window of the class `window`: a member command of
// the bar manager (on no bar) for the current card holder, or a list of the " Raporlar {Dökümler} "
// sub-menu. The command is enabled exactly when the program has a window of that class; these tables are
// the one place where a command of the record window is tied to its window.
struct MemberCommand {
    QString id;
    QString caption;
    QString window;
    MemberHandOverFields handOver = MemberHandOverFields::AktifKartSira;
    bool centred = false; // shown centred on the desktop
    int raporTipi = 0;    // with RaporTipi
};
const QList<MemberCommand>& memberCommands();
// The six lists of the sub-menu " Raporlar {Dökümler} ", RaporTipi 1 to 6 in Tfrmraporfihrist.
const QList<MemberCommand>& reportCommands();

// The card holder a member command hands over.
struct MemberHandOver {
    double key = 0; // KART.SIRA
    QString ceptel;
    QString adi;
    QString soyadi;
};

// The program's side of the record window's commands: which window classes exist, filling a command's
// hand-over fields, and opening a window modally after filling them. Unset, every such command is
// disabled and nothing is handed over.
class MemberWindows
{
public:
    using Has = std::function<bool(const QString& window)>;
    using Open = std::function<void(const MemberCommand& command, const MemberHandOver& holder)>;
    using HandOver = std::function<void(const MemberCommand& command, const MemberHandOver& holder)>;

    static void set(Has has, Open open);
    static void setHandOver(HandOver handOver);
    static void clear()
    {
        set({}, {});
        setHandOver({});
    }
    static bool has(const QString& window);
    static void open(const MemberCommand& command, const MemberHandOver& holder);
    // Only the hand-over fields, for a command that shows a report of its own rather than a window.
    static void handOver(const MemberCommand& command, const MemberHandOver& holder);
};

} // namespace yt::cardholders
