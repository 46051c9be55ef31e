/*
 * Decides whether a typed user name and password are accepted. check walks the PERSONEL rows of
 * that name, lets matches compare each stored value as a hash or as plain text, and has upgrade
 * replace a plain one after a match. If no row matches, the caller's fallback matcher is asked
 * about both typed values. hashFor and matches share normalized, so a password is trimmed the same
 * way when stored and when checked.
 */
#include "shell/logincheck.h"

#include "platform/db/query.h"
#include "platform/db/textcompare.h"
#include "platform/db/transaction.h"
#include "platform/sys/passwordhash.h"

using yt::db::withoutTrailingBlanks;
using yt::sys::PasswordHash;

GirisKontrolu::GirisKontrolu(yt::db::Transaction& transaction, FallbackMatcher fallbackMatches)
    : m_transaction(transaction), m_fallbackMatches(std::move(fallbackMatches))
{
}

QString GirisKontrolu::normalized(const QString& parola)
{
    return withoutTrailingBlanks(parola);
}

QString GirisKontrolu::hashFor(const QString& parola)
{
    return PasswordHash::hash(normalized(parola));
}

bool GirisKontrolu::kullaniciYok(yt::db::Transaction& transaction)
{
    yt::db::Query q(transaction, QStringLiteral("select first 1 1 from PERSONEL"));
    q.execute();
    return !q.next();
}

// A null stored value never matches, not even an empty typed password.
bool GirisKontrolu::matches(const QString& parola, const QString& stored) const
{
    if (PasswordHash::isHash(stored))
        return PasswordHash::verify(normalized(parola), stored);
    // A value kept from before passwords were hashed: compared as the database compares texts.
    return !stored.isNull() && normalized(parola) == withoutTrailingBlanks(stored);
}

void GirisKontrolu::upgrade(const QString& kullanici, const QString& clear) const
{
    const QString hash = hashFor(clear);
    // Without a hash the stored value stays as it is.
    if (hash.isEmpty())
        return;
    // The old value in the condition keeps a password changed in the meantime from being
    // overwritten.
    yt::db::Query q(m_transaction, QStringLiteral("update PERSONEL set PAROLA = :HASH "
                                                  "where KULLANICI = :KULLANICI and PAROLA = :ESKI"));
    q.bindValue(QStringLiteral("HASH"), hash);
    q.bindValue(QStringLiteral("KULLANICI"), kullanici);
    q.bindValue(QStringLiteral("ESKI"), clear);
    q.execute();
    // Commits whatever else is pending on this transaction too.
    m_transaction.commitRetaining();
}

GirisSonucu GirisKontrolu::check(const QString& kullanici, const QString& parola) const
{
    GirisSonucu result;
    yt::db::Query q(
        m_transaction,
        QStringLiteral("select KULLANICI, PAROLA, AD, SOYAD from PERSONEL where KULLANICI = :KULLANICI"));
    q.bindValue(QStringLiteral("KULLANICI"), kullanici);
    q.execute();
    QString storedClear;
    bool found = false;
    while (q.next()) {
        const QString stored = q.value(1).toString();
        if (!matches(parola, stored))
            continue;
        found = true;
        result.kullaniciKodu = q.value(0).toString();
        const QString ad = q.value(2).toString();
        const QString soyad = q.value(3).toString();
        if (!ad.isEmpty() || !soyad.isEmpty())
            result.adSoyad = ad + QLatin1Char(' ') + soyad;
        if (!PasswordHash::isHash(stored))
            storedClear = stored;
        break;
    }
    // The select is closed before upgrade updates the same table.
    q.close();
    if (found) {
        if (!storedClear.isNull())
            upgrade(result.kullaniciKodu, storedClear);
        result.kabul = true;
        return result;
    }
    // An empty matcher refuses. On acceptance here the user code stays empty and the name stays
    // "Admin".
    result.kabul = m_fallbackMatches && m_fallbackMatches(kullanici) && m_fallbackMatches(parola);
    return result;
}
