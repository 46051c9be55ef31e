#include "cardholders/memberwindows.h"

namespace yt::cardholders
{

namespace
{
MemberWindows::Has g_has;
MemberWindows::Open g_open;
MemberWindows::HandOver g_handOver;
} // namespace

const QList<MemberCommand>& memberCommands()
{
    using F = MemberHandOverFields;
    static const QList<MemberCommand> commands{
        {"AidatOdeme", "Aidat Ödeme Girişi", "Tfrmodeme", F::AktifKartSira, true},
        {"UyeBorc", "Üye Borç Girişi", "Tfrmborcislemi", F::AktifKartSira, true},
        {"AileBilgileri", "Aile Bilgileri", "Tfrmaile", F::BelgeKartSira, false},
        {"UyeBelgeleri", "Üye Belgeleri", "Tfrmbelge", F::BelgeKartSira, false},
        {"Tahakkuk", "Tahakkuk İşlemi (Gecikme Faiz Hesabı)", "Tfrmtahakkuk", F::AktifKartSiraSms, false},
        {"GenelGelir", "Genel Gelir Girişi", "Tfrmgenelodeme", F::AktifKartSira, true},
        {"UyeAntreman", "Üye Antreman Girişi", "Tfrmantreman", F::AktifKartSira, true},
        {"UyeBeslenme", "Üye Beslenme Takip Programı", "Tfrmbeslenme", F::AktifKartSira, true},
    };
    return commands;
}

const QList<MemberCommand>& reportCommands()
{
    using F = MemberHandOverFields;
    static const QList<MemberCommand> commands{
        {"Rapor1", "Personel Listesi", "Tfrmraporfihrist", F::RaporTipi, false, 1},
        {"Rapor2", "Personel Telefon Listesi", "Tfrmraporfihrist", F::RaporTipi, false, 2},
        {"Rapor3", "Personel Şirket Listesi", "Tfrmraporfihrist", F::RaporTipi, false, 3},
        {"Rapor4", "Personel Departman Listesi", "Tfrmraporfihrist", F::RaporTipi, false, 4},
        {"Rapor5", "Personel Bölümü Listesi", "Tfrmraporfihrist", F::RaporTipi, false, 5},
        {"Rapor6", "Personel Grup Listesi", "Tfrmraporfihrist", F::RaporTipi, false, 6},
    };
    return commands;
}

void MemberWindows::set(Has has, Open open)
{
    g_has = std::move(has);
    g_open = std::move(open);
}

bool MemberWindows::has(const QString& window)
{
    return g_has && g_open && g_has(window);
}

void MemberWindows::setHandOver(HandOver handOver)
{
    g_handOver = std::move(handOver);
}

void MemberWindows::open(const MemberCommand& command, const MemberHandOver& holder)
{
    if (has(command.window))
        g_open(command, holder);
}

void MemberWindows::handOver(const MemberCommand& command, const MemberHandOver& holder)
{
    if (g_handOver)
        g_handOver(command, holder);
}

} // namespace yt::cardholders
