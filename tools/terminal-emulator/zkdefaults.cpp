#include "zkdefaults.h"

#include <QStringList>

namespace yt::emulator
{

namespace
{

// The four numbers of an IPv4 address (zeros for anything else).
QList<int> addressNumbers(const QString& address)
{
    const QStringList parts = address.split(QLatin1Char('.'));
    QList<int> n;
    for (qsizetype i = 0; i < 4; ++i)
        n.append(parts.size() == 4 ? qBound(0, parts[i].toInt(), 255) : 0);
    return n;
}

} // namespace

void fillZkDefaults(yt::terminal::ZkTerminalState& s, const QString& address)
{
    // A serial number and a locally administered MAC address, both made from the address,
    // so that every played terminal has its own.
    QByteArray serial = "EMU";
    QByteArray mac = "02:00";
    for (const int n : addressNumbers(address)) {
        serial += QByteArray::number(n).rightJustified(3, '0');
        mac += ':' + QByteArray::number(n, 16).rightJustified(2, '0');
    }
    const std::pair<const char*, QByteArray> defaults[] = {
        {"~SerialNumber", serial},
        {"~Platform", "ZMM220_TFT"},
        {"MAC", mac},
        {"~ZKFPVersion", "10"},
        {"ZKFaceVersion", "0"},
        {"~DeviceName", "EMU-F1"},
        {"~OS", "1"},
        {"~ExtendFmt", "0"},
        {"ExtendOPLog", "1"},
        {"WorkCode", "0"},
        {"Language", "69"},
        {"BiometricType", "1"},
        {"FingerFunOn", "1"},
        {"~IsOnlyRFMachine", "0"},
        {"~RFCardOn", "1"},
        {"FaceFunOn", "0"},
        {"~OEMVendor", "Emulated Terminals"},
        {"~ProductTime", "2019-10-29 10:00:00"},
        {"~PIN2Width", "8"},
        {"~IsABCPinEnable", "1"},
        {"DeviceID", "1"},
        {"NewLng", "69"},
        {"IdleMinute", "0"},
        {"LockOn", "3"},
        {"AlarmAttLog", "99"},
        {"AlarmOpLog", "99"},
        {"AlarmReRec", "0"},
        {"RS232BaudRate", "115200"},
        {"NetworkOn", "1"},
        {"RS232On", "0"},
        {"RS485On", "0"},
        {"VoiceOn", "1"},
        {"MThreshold", "35"},
        {"EThreshold", "45"},
        {"VThreshold", "15"},
        {"ShowScore", "0"},
        {"UnlockPerson", "1"},
        {"OnlyPINCard", "0"},
        {"HiSpeedNet", "8"},
        {"MustEnroll", "1"},
        {"TOState", "10"},
        {"TOMenu", "60"},
        {"Must1To1", "0"},
    };
    for (const auto& [name, value] : defaults)
        if (!s.options.contains(name))
            s.options.insert(name, value);
    if (s.version.isEmpty())
        s.version = "Ver 6.60 Oct 29 2019";
}

} // namespace yt::emulator
