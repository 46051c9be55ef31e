#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// The rules of the terminal rows (BAGLANTI): brands, ports, serial addresses, reader kinds.
namespace yt::cardholders
{

// Brands, held in BAGLANTI.PASSWORD.
inline const QString kBrandZk = QStringLiteral("ZKSOFTWARE");
inline const QString kBrandMagicPass = QStringLiteral("MAGICPASS");
inline const QString kBrandMagicPass2 = QStringLiteral("MAGICPASS 2");
inline const QString kBrandSmackBio = QStringLiteral("SMACKBIO");
inline const QString kBrandSmackBio2 = QStringLiteral("SMACKBIO2");
inline const QString kBrandGoldenKey = QStringLiteral("GOLDENKEY");
// Every brand a row may name, in the order the brand list offers them.
const QStringList& terminalBrands();
// "ZKSOFTWARE" and "MAGICPASS": driven through the ZK control.
bool isZkBrand(const QString& brand);

// Reader kinds (PORTNO), connection types (BAGTIP) and directions (DURUMU) the window offers.
inline const QString kFingerprintReader = QStringLiteral("Parmak İzi Okuyucu");
inline const QString kCardReader = QStringLiteral("Kart Okuyucu");
const QStringList& readerKinds();
const QStringList& connectionTypes();
const QStringList& directions();

// The ZK protocol's port, which the tests and tools use whatever the row says, and the SMACKBIO one.
inline constexpr int kZkPort = 4370;
inline constexpr int kSmackBioPort = 5005;
// IPPORT as a save sets it: 4370 when the brand is exactly "ZKSOFTWARE", 5005 for every other brand.
QString portForBrand(const QString& brand);

// An address that, in upper case, begins with "COM" names a serial port.
bool isSerialAddress(const QString& address);
// The serial port of such an address: the digit in its fourth character ("COM3" and "com3" give 3,
// "COM10" gives 1). None when the address is not serial or its fourth character is no digit.
std::optional<int> serialPortOf(const QString& address);

// The values of a new terminal row for key n.
struct NewTerminalDefaults {
    static inline const QString connectionType = QStringLiteral("Ethernet");
    static constexpr int baudRate = 115200;
    static inline const QString direction = QStringLiteral("Giriş");
};

} // namespace yt::cardholders
