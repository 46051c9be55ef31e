/*
 * Fills the card-holder fixture's database with the rows the messaging tests need and reads
 * results back as text. Everything runs on the inherited transaction tr, so inserted rows are
 * visible at once to code given the same transaction, without a commit.
 */
#include "messagingfixture.h"

#include "platform/db/query.h"
#include "platform/sys/formats.h"

MessagingFixture::MessagingFixture()
{
    exec(QStringLiteral("insert into KOOPERATIF (BLGLKODU, UNVANI, EMAIL) values (1, 'Demo Kulübü', "
                        "'kulup@ornek.com')"));
}

void MessagingFixture::addMember(const Member& m)
{
    // EMAIL and E_MAIL are two separate columns, fed from email and eMail; swapping them would
    // still compile. The last placeholder is :TC, unlike its column name TCKIMLIKNO, and the bind
    // below must match it.
    yt::db::Query q(
        *tr,
        QStringLiteral("insert into KART (SIRA, UYENO, ADI, SOYADI, CEPTEL, GRUBU, EMAIL, BITTAR, EVCEP, "
                       "E_MAIL, OZEL_KODU1, CARIKODU, TCKIMLIKNO) values (:SIRA, :UYENO, :ADI, :SOYADI, "
                       ":CEPTEL, :GRUBU, :EMAIL, :BITTAR, :EVCEP, :E_MAIL, :OZEL_KODU1, :CARIKODU, :TC)"));
    q.bindValue(QStringLiteral("SIRA"), m.sira);
    q.bindValue(QStringLiteral("UYENO"), m.uyeno);
    q.bindValue(QStringLiteral("ADI"), m.adi);
    q.bindValue(QStringLiteral("SOYADI"), m.soyadi);
    q.bindValue(QStringLiteral("CEPTEL"), m.ceptel);
    q.bindValue(QStringLiteral("GRUBU"), m.grubu);
    q.bindValue(QStringLiteral("EMAIL"), m.email);
    // A member without a date gets an empty QVariant, so the column is bound as null and not as an
    // invalid date.
    q.bindValue(QStringLiteral("BITTAR"), m.bittar.isValid() ? QVariant(m.bittar) : QVariant());
    q.bindValue(QStringLiteral("EVCEP"), m.evcep);
    q.bindValue(QStringLiteral("E_MAIL"), m.eMail);
    q.bindValue(QStringLiteral("OZEL_KODU1"), m.ozelKodu1);
    q.bindValue(QStringLiteral("CARIKODU"), m.carikodu);
    q.bindValue(QStringLiteral("TC"), m.tckimlikno);
    q.execute();
}

void MessagingFixture::addAccount(int sira, const QString& kullanici, const QString& sifre,
                                  const QString& client, const QString& orgin)
{
    yt::db::Query q(*tr,
                    QStringLiteral("insert into SMSCONNECT (SIRA, KULLANICI, SIFRE, CLIENT, ORGIN) values "
                                   "(:SIRA, :KULLANICI, :SIFRE, :CLIENT, :ORGIN)"));
    q.bindValue(QStringLiteral("SIRA"), sira);
    q.bindValue(QStringLiteral("KULLANICI"), kullanici);
    q.bindValue(QStringLiteral("SIFRE"), sifre);
    q.bindValue(QStringLiteral("CLIENT"), client);
    q.bindValue(QStringLiteral("ORGIN"), orgin);
    q.execute();
}

QStringList MessagingFixture::rows(const QString& sql)
{
    yt::db::Query q(*tr, sql);
    q.execute();
    QStringList out;
    while (q.next()) {
        QStringList columns;
        for (int i = 0; i < q.columnCount(); ++i) {
            const QVariant v = q.value(i);
            // Dates go through formatDate so that expected texts do not depend on QVariant's own
            // ISO form. A null text column yields an empty piece and keeps its place: a name, a
            // null and 10 June 2024 read as "Ali||10.06.2024".
            columns << (v.typeId() == QMetaType::QDate ? yt::sys::formatDate(v.toDate()) : v.toString());
        }
        out << columns.join(u'|');
    }
    return out;
}
