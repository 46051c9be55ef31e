#pragma once

#include "cardholders/importparsing.h"

#include <QDate>
#include <QString>

#include <functional>
#include <optional>

class SBXPC;

namespace yt::db
{
class Transaction;
}

namespace yt::cardholders
{

// The five boxes of "Aktarım Modülü".
struct ShortImportColumns {
    PastedColumn sicilNo, departman, kartNo, ad, soyad;
};

// The thirteen boxes of "Data Alma Modülü".
struct FullImportColumns {
    PastedColumn adi, soyadi, parmakIziNo, sirket, departman, bolum, tcKimlik, grubu, cepTel, tipi, baslangic,
        bitis, kartSeriNo;
};

// The access code asked while an import window is being created (the stopping guard).
struct ImportModuleEntry {
    static QString title() { return QStringLiteral("Programa Giriş"); }
    static QString prompt() { return QStringLiteral("Data Alma Modülüne girmek için şifreyi Giriniz:"); }
    static QString confirmation()
    {
        return QStringLiteral("Data Alma Modülüne Girişiniz Onaylandı.Tebrikler ..!");
    }
};

// Registers a card on every terminal row (BAGLANTI, table order) through one SMACKBIO control:
// OpenLink(SIRA, IPADRES, IPPORT, 0) and WriteCardEnrollment(SIRA, person, 11, 0, work, card).
// Counts the rows that refused it.
class CardRegistration
{
public:
    CardRegistration(yt::db::Transaction& transaction, SBXPC& smackBio)
        : m_transaction(transaction), m_smackBio(smackBio)
    {
    }
    void registerCard(qint64 person, qint64 card);
    int failures() const { return m_failures; }

private:
    yt::db::Transaction& m_transaction;
    SBXPC& m_smackBio;
    int m_failures = 0;
};

// Creates card holders from the pasted boxes, one per line of the name box, and adds the new
// classification names to their definitions. A value that cannot be read stops the import with a
// ConversionError; the persons of the earlier lines stay.
class PersonnelImport
{
public:
    PersonnelImport(yt::db::Transaction& transaction, QString koopId, CardRegistration& cards)
        : m_transaction(transaction), m_koopId(std::move(koopId)), m_cards(cards)
    {
    }

    // "Aktarım Modülü": KARTNO = SIRA, the period from today - 360 to today + 720, UYENO empty; the
    // department as pasted. Returns the number of persons created.
    int importShort(const ShortImportColumns& columns, const QDate& today);
    // "Data Alma Modülü": UYENO = SIRA; department, company and group trimmed.
    int importFull(const FullImportColumns& columns);

    // "200": the department of each listed KARTNO.
    void updateDepartments(const FullImportColumns& columns);
    // "Miktar Güncelle": MIKTAR 1 in every entitlement of the card holders of group "PARMAKIZI".
    void updateQuantities();
    // "Grup Güncelle": group "KART" for each listed KARTNO.
    void updateGroups(const FullImportColumns& columns);

    static QString doneText() { return QStringLiteral("Veri Aktarım Tamamlandı"); }
    // Shown instead of doneText() when terminals refused cards: the persons are stored, the cards not.
    static QString cardsFailedText(int failures)
    {
        return QStringLiteral("Veri Aktarım Tamamlandı, %1 kart cihaza tanımlanamadı").arg(failures);
    }
    static QString updatedText() { return QStringLiteral("Veri Güncelleme Tamamlandı"); }

private:
    // A definition row for `name` unless its table already has one (an empty name adds nothing).
    void define(const QString& table, const QString& nameColumn, const QString& name);
    // The card of line n, none when the line is empty.
    static std::optional<qint64> cardNumber(const PastedColumn& cards, qsizetype n);
    void registerCard(qint64 person, const std::optional<qint64>& card);
    // The optimizer's figures of the tables an import fills.
    void refreshStatistics();

    yt::db::Transaction& m_transaction;
    QString m_koopId;
    CardRegistration& m_cards;
};

} // namespace yt::cardholders
