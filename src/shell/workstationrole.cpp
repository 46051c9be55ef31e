#include "shell/workstationrole.h"

#include "platform/db/textcompare.h"
#include "platform/sys/pathmapper.h"

QString sunucuyaUlasilamiyorMesaji()
{
    return QStringLiteral("Verilen IP Adresiniz Ulaşılamıyor Network Bağlantınızı ve Client Makinanın IP "
                          "Numaranızı Kontrol Ediniz!!!");
}

bool sunucuDenenir(const QString& registerValue)
{
    return !yt::db::withoutTrailingBlanks(registerValue).isEmpty();
}

QString makinaRolu(const QString& registerValue, bool sunucuAcildi)
{
    // A stored address whose file did not open still gives "server".
    return sunucuDenenir(registerValue) && sunucuAcildi ? kRolClient : kRolServer;
}

std::optional<QString> operatorDosyasi(const QString& oda, const QString& currentRegister, const QString& rol,
                                       const yt::sys::PathMapper& paths)
{
    const QString path = oda.trimmed();
    if (rol == kRolClient)
        return path;
    if (!sunucuDenenir(currentRegister) && paths.serverFileNumber(path) >= 0)
        return path;
    return std::nullopt;
}
