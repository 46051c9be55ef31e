#pragma once

#include <QString>

#include <functional>

namespace yt::db
{
class Transaction;
}

// What the login decided.
struct GirisSonucu {
    bool kabul = false;
    QString kullaniciKodu;                     // KULLANICI of the matching row; empty otherwise
    QString adSoyad = QStringLiteral("Admin"); // AD + " " + SOYAD of that row, else "Admin"
};

// Checks a user against the program users (`PERSONEL`) of the file the transaction is on. PAROLA holds a
// bcrypt hash. The rows of the user name are checked in database order and the first that matches wins;
// the typed password loses its trailing blanks, as the database's comparison of texts would. A stored
// value that is not a hash (a password kept from before) is accepted once and replaced by its hash. With
// no matching row the user is still accepted when both typed values equal the fallback sign-in word.
class GirisKontrolu
{
public:
    using FallbackMatcher = std::function<bool(const QString& typed)>;

    GirisKontrolu(yt::db::Transaction& transaction, FallbackMatcher fallbackMatches);

    GirisSonucu check(const QString& kullanici, const QString& parola) const;

    // The password as it is hashed and compared: trailing blanks removed.
    static QString normalized(const QString& parola);
    // The hash stored for a new or changed password.
    static QString hashFor(const QString& parola);
    // Whether `PERSONEL` has no row (the login then offers the fallback word).
    static bool kullaniciYok(yt::db::Transaction& transaction);

private:
    bool matches(const QString& parola, const QString& stored) const;
    void upgrade(const QString& kullanici, const QString& clear) const;

    yt::db::Transaction& m_transaction;
    FallbackMatcher m_fallbackMatches;
};
