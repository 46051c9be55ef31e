/*
 * Turns stored passage and terminal values into what the main window shows, and runs the two
 * statements it needs for a card holder's picture and for deleting a row. The functions keep no
 * state: the display rules depend on their arguments alone, and the database functions work on the
 * caller's transaction. Icons and colours are chosen by comparing stored Turkish texts, so a
 * changed wording in the rows also needs a change here.
 */
#include "shell/passagescreen.h"

#include "passage/manualentry.h"
#include "platform/db/query.h"
#include "platform/db/textcompare.h"
#include "platform/ui/tcolor.h"

namespace passagescreen
{

namespace
{

yt::ui::GridColumn column(const char* field, const QString& caption, const QString& format = {})
{
    yt::ui::GridColumn c;
    c.field = QString::fromLatin1(field);
    c.caption = caption;
    c.format = format;
    c.readOnly = true;
    return c;
}

bool isEmptyValue(const QVariant& value)
{
    // A value of blanks alone counts as empty, so a padded text column without content is treated
    // like null.
    return value.isNull() || value.toString().trimmed().isEmpty();
}

// The terminal's status as stored, a fixed-width column's padding aside.
bool isConnected(const QVariant& status)
{
    // Only blanks at the end are ignored: "Bağlandı   " counts as connected.
    return !status.isNull() && yt::db::withoutTrailingBlanks(status.toString()) == connected();
}

} // namespace

QString grantedEntry()
{
    return QStringLiteral("Giriş İzni Verildi Teşekkürler");
}

QString connected()
{
    return QStringLiteral("Bağlandı");
}

QList<yt::ui::GridColumn> passageColumns()
{
    return {column("SIRAKOD", QStringLiteral("Sıra")),
            column("PARMAKIZINO", QStringLiteral("Parmak No")),
            column("ILGILIKISIAD", QStringLiteral("Adı Soyadı")),
            column("SIRKETI", QStringLiteral("Şirketi")),
            column("DEPARTMAN", QStringLiteral("Departmanı")),
            column("GRUBU", QStringLiteral("Grubu")),
            column("BANKAAD", QStringLiteral("Öğün Adı")),
            column("TUR1", QStringLiteral("Cihaz Adı")),
            column("YGRUBU", QStringLiteral("Cihaz Grup")),
            column("ISLEMTIPI", QStringLiteral("İşlem Tipi")),
            column("GIDISTARIHI", QStringLiteral("Tarih")),
            column("GELISSAAT", QStringLiteral("Giriş Saati")),
            column("CIKISSAAT", QStringLiteral("Çıkış Saati")),
            column("FIYAT", QStringLiteral("Fiyat"), QStringLiteral(",0.00 ;-,0.00")),
            column("ACIKLAMA", QStringLiteral("Açıklama"))};
}

QList<yt::ui::GridColumn> terminalColumns()
{
    // The captions cross the field names: DURUMU is headed "İşlem", while ACIKLAMA is headed
    // "Durumu". The icon that terminalIcon ties to ACIKLAMA therefore appears under "Durumu".
    return {column("CIHAZADI", QStringLiteral("Cihaz Adı")), column("DURUMU", QStringLiteral("İşlem")),
            column("IPADRES", QStringLiteral("Bağlantı IP")), column("ACIKLAMA", QStringLiteral("Durumu"))};
}

yt::ui::CellColors passageRowColors(const QVariant& sirakod)
{
    // Key 7 leaves remainder 1 and gives grey, key 8 gives white. A null or non-numeric key
    // converts to 0 and so gives white.
    const qlonglong key = sirakod.toLongLong();
    return {yt::ui::fromTColor(key % 2 == 1 ? kStripeGrey : kWhite), yt::ui::fromTColor(kBlack)};
}

yt::ui::CellColors terminalStatusColors(const QVariant& durumu)
{
    const bool up = isConnected(durumu);
    // The second colour stays unset, so this rule decides the background only.
    return {yt::ui::fromTColor(up ? kLime : kRed), {}};
}

CellIcon passageIcon(const QString& field, const QVariant& value)
{
    const QString text = value.toString();
    // The field name is matched without regard to case, the stored text exactly; a text outside
    // the lists below falls through to None.
    if (field.compare(QLatin1String("ISLEMTIPI"), Qt::CaseInsensitive) == 0) {
        if (text == QStringLiteral("Giriş"))
            return CellIcon::Entry;
        if (text == QStringLiteral("Çıkış"))
            return CellIcon::Exit;
    } else if (field.compare(QLatin1String("ACIKLAMA"), Qt::CaseInsensitive) == 0) {
        if (text == grantedEntry())
            return CellIcon::Granted;
        if (text == QStringLiteral("Giriş Reddedildi"))
            return CellIcon::Refused;
        if (text == QStringLiteral("Çıkış İzni Verildi Teşekkürler"))
            return CellIcon::ExitGranted;
    }
    return CellIcon::None;
}

CellIcon terminalIcon(const QString& field, const QVariant& value)
{
    return field.compare(QLatin1String("ACIKLAMA"), Qt::CaseInsensitive) == 0 && isConnected(value)
               ? CellIcon::Connected
               : CellIcon::None;
}

yt::cardholders::PhotoChoice passagePhoto(const yt::sys::PathMapper& paths, const QVariant& personKey,
                                          const QVariant& terminalUserNumber)
{
    // The default choice stands for "no new photo", which leaves the previous row's picture in
    // place.
    if (isEmptyValue(personKey))
        return {};
    return yt::cardholders::choosePhoto(
        paths, terminalUserNumber.isNull() ? QString() : terminalUserNumber.toString(),
        yt::cardholders::PhotoViewer::PassageScreen);
}

QByteArray storedPicture(yt::db::Transaction& transaction, const QVariant& personKey)
{
    // The key arrives as a grid value and is parsed from its text; without a usable number no
    // query is run.
    const std::optional<double> key = yt::passage::cardHolderKey(personKey.toString());
    if (!key)
        return {};
    yt::db::Query q(transaction, QStringLiteral("SELECT RESIM,adi,soyadi FROM KART WHERE SIRA=:PSIRA"));
    q.bindValue(QStringLiteral("PSIRA"), *key);
    q.execute();
    // A missing row and a null RESIM both end as an empty array, so the caller cannot tell them
    // apart.
    return q.next() ? q.value(0).toByteArray() : QByteArray();
}

void deletePassage(yt::db::Transaction& transaction, const QVariant& sirakod)
{
    yt::db::Query q(transaction, QStringLiteral("DELETE FROM ISLEM WHERE SIRAKOD=:PKOD"));
    q.bindValue(QStringLiteral("PKOD"), sirakod);
    // Nothing is committed here; the deletion becomes permanent only when the caller's transaction
    // commits. A key that matches no row deletes nothing and raises no error.
    q.execute();
}

} // namespace passagescreen
