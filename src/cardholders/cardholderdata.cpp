/*
 * Holds the conversions and the column list that keep KART's keys, names and field order uniform
 * for the code that shares them.
 */
#include "cardholders/cardholderdata.h"

#include "platform/db/keys.h"

#include <cmath>

namespace yt::cardholders
{

QString keyText(double sira)
{
    return QString::number(static_cast<qint64>(std::llround(sira)));
}

qint64 newCardHolderKey(yt::db::Transaction& transaction)
{
    return yt::db::nextKey(transaction, QStringLiteral("KART"), QStringLiteral("SIRA"));
}

// The blank is added even when a part is empty, so "Ali" without a surname gives "Ali " with the
// blank at its end.
QString fullName(const QString& firstName, const QString& surname)
{
    return firstName + QLatin1Char(' ') + surname;
}

const QStringList& cardHolderColumns()
{
    // Built on the first call and shared afterwards, so the returned reference stays valid.
    static const QStringList columns = {
        "SIRA",       "UYENO",      "KARTNO",   "ADI",       "SOYADI",     "UNVANI",    "SIRKETI",
        "DEPARTMANI", "BOLUMU",     "GRUBU",    "ADRES",     "IL",         "ILCE",      "TEL",
        "CEPTEL",     "EMAIL",      "KANGRUBU", "BASTAR",    "BITTAR",     "SERI",      "SNO",
        "TCKIMLIK",   "BABAAD",     "ANAAD",    "DOGUMYER",  "DOGUMTAR",   "MEDENIHAL", "NIL",
        "NILCE",      "MAHALLE",    "KOY",      "CILT",      "AILESIRANO", "NSIRANO",   "VERILDIGIYER",
        "VERNEDENI",  "VARILISTAR", "ACIKLAMA", "UCRET1",    "UCRET2",     "UCRET3",    "UCRET4",
        "UCRET5",     "UCRET6",     "RESIM",    "OZELNOT1",  "OZELNOT2",   "OZELNOT3",  "OZELNOT4",
        "OZELNOT5",   "OZELNOT6",   "YAKINIAD", "YAKINITEL", "ISLEM",      "KOOPID",    "FAX",
        "KONTOR",     "TETIK",      "HAFTALIK"};
    return columns;
}

} // namespace yt::cardholders
