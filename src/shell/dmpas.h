#pragma once

#include <QDate>
#include <QObject>
#include <QString>

#include <memory>

class QWidget;

namespace yt::db
{
class Database;
class Dataset;
class Transaction;
} // namespace yt::db

namespace yt::sys
{
class WorkstationSettings;
struct DatabaseTarget;
} // namespace yt::sys

namespace yt::app
{
class RegisteredName;
}

// The data module every window shares: the two connections, the shared transaction, three shared
// datasets, the context fields of the login and the operator choice, the hand-over fields between
// windows, and the commit steps. Report templates address it as "dm" and its components by name
// ("dm.IBKOOP").
class Tdm : public QObject
{
    Q_OBJECT
public:
    // Connects `database` and `IBDatabase1` to the local main file, starts both transactions and
    // opens `IBKOOP`. Throws yt::db::DbError (the database client's message) when the file cannot
    // be opened, and yt::db::OutdatedSchema when it lacks what this program's schema adds.
    explicit Tdm(const yt::sys::WorkstationSettings& settings, QObject* parent = nullptr);
    ~Tdm() override;

    // Components.
    yt::db::Database* database = nullptr;    // re-pointed by the login and the operator choice
    yt::db::Transaction* Tr1 = nullptr;      // the one transaction the program commits
    yt::db::Database* IBDatabase1 = nullptr; // always the local main file
    yt::db::Transaction* IBTransaction1 = nullptr;
    yt::db::Dataset* IBKOOP = nullptr; // KOOPERATIF on IBDatabase1 by BLGLKODU: the settings record
    yt::db::Dataset* IBreg = nullptr;  // KOOPERATIF on database (closed at creation)
    yt::db::Dataset* IBPER = nullptr;  // "select * from PERSONEL" on database

    // Context fields (the login and the operator choice fill them).
    int OturumOnay = 0;
    QString MakinaRolu;
    QString KullaniciKodu;
    QString KullaniciAdSoyad;
    QString AktifKoopKodu;
    int AktifCihazTipi = 0;
    int GecisIzni = 0;

    // Hand-over fields (they keep their last value).
    int RaporTipi = 0;
    QString AktifKartSira;
    QString BelgeKartSira;
    QString AktifBankaNo;
    int MakbuzKartId = 0;
    QString IslemAd;
    QString IslemTip;
    QString SmsTel;
    QString SmsAd;
    QString SmsSoyad;
    QString SmsMetin;
    double SmsBorc = 0;

    // Instalment and bulk-charge fields.
    double TaksitTutar = 0;
    QDate TaksitIlkVade;
    QDate TaksitVade;
    QDate TaksitIslemTarihi;
    int TaksitAyAraligi = 0;
    int TaksitGunAraligi = 0;
    QString TaksitAciklama;
    QString TaksitParaBirimi;
    QString TaksitOdemeTuru;
    QString TaksitIslemTuru;
    QString TopluOzelKod;
    QString TopluGrup;
    QString TopluYapiAlani;
    QString TopluNot2;

    // A bitmap copy 200 pixels wide of a JPEG file, saved under the file's name with every "jpg"
    // (any letter case) replaced by "bmp"; returns that name. Throws std::runtime_error when the
    // picture cannot be read or the bitmap cannot be written.
    static QString ResimKucult(const QString& DosyaAdi);
    // The name ResimKucult saves under; a name without "jpg" gets ".bmp" appended, so that the picture
    // itself is never overwritten.
    static QString BitmapAdi(const QString& DosyaAdi);
    // The source with every occurrence of the text to find replaced (letter case matters).
    static QString HepsiniDegistir(const QString& Kaynak, const QString& Bul, const QString& Degistir);
    // The shared key step of the data-entry windows: Enter (13) moves the focus of the window to its
    // next control; the key is left as it is.
    static void EnterIleIlerle(QWidget* Sender, QChar& Key);

    // A column of the settings record `IBKOOP` (opened when it is closed); empty when it has no row.
    QString settingsColumn(const QString& column) const;

    // Commit steps.
    void commitRetaining(); // commit-retaining `Tr1`
    void hardCommit();      // full commit of `Tr1`, started again at once

    // Points `database` at another file (the login, the operator choice): `Tr1` is commit-retained
    // first; when the new file cannot be opened, or lacks what this program's schema adds
    // (yt::db::OutdatedSchema), the previous one is opened again, `AktifKoopKodu` is cleared and the
    // error is thrown.
    void repointDatabase(const yt::sys::DatabaseTarget& target);

private:
    void releaseComponents();

    std::unique_ptr<yt::app::RegisteredName> m_name;
};

extern Tdm* dm;
