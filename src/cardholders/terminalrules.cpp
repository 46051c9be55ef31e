/*
 * Answers fixed questions about terminal rows from constants: the lists are built on first call
 * and then shared by reference, and the rest is computed from the argument alone. A brand's
 * control and its stored port are decided separately, so the two need not agree.
 */
#include "cardholders/terminalrules.h"

namespace yt::cardholders
{

const QStringList& terminalBrands()
{
    static const QStringList brands = {kBrandZk,         kBrandSmackBio,  kBrandMagicPass,
                                       kBrandMagicPass2, kBrandSmackBio2, kBrandGoldenKey};
    return brands;
}

bool isZkBrand(const QString& brand)
{
    return brand == kBrandZk || brand == kBrandMagicPass;
}

const QStringList& readerKinds()
{
    static const QStringList kinds = {kFingerprintReader, kCardReader};
    return kinds;
}

const QStringList& connectionTypes()
{
    static const QStringList types = {"Ethernet", "Comm Port", ""};
    return types;
}

const QStringList& directions()
{
    static const QStringList d = {"Giriş", "Çıkış", "Giriş / Çıkış", ""};
    return d;
}

QString portForBrand(const QString& brand)
{
    // "MAGICPASS" gets "5005" here although isZkBrand accepts it.
    return QString::number(brand == kBrandZk ? kZkPort : kSmackBioPort);
}

bool isSerialAddress(const QString& address)
{
    return address.toUpper().startsWith(QLatin1String("COM"));
}

std::optional<int> serialPortOf(const QString& address)
{
    // The length test keeps at(3) in range: "COM" has three characters and gives none.
    if (!isSerialAddress(address) || address.size() < 4)
        return std::nullopt;
    const QChar c = address.at(3);
    if (c < QLatin1Char('0') || c > QLatin1Char('9'))
        return std::nullopt;
    return c.unicode() - '0';
}

} // namespace yt::cardholders
