/*
 * Builds a fresh database file in a temporary data root and opens one attachment and one
 * transaction on it, which the insert and read helpers share. Their changes stay uncommitted until
 * a test or a window commits, and committedScalar shows the difference.
 */
#include "cardholderfixture.h"

#include "platform/db/query.h"
#include "support/testdatabase.h"

CardholderFixture::CardholderFixture()
{
    const QString file = root.filePath(QStringLiteral("QAVKOOP.GDB"));
    yt::testsupport::createTestDatabase(file);
    db = yt::testsupport::openTestDatabase(file);
    tr = std::make_unique<yt::db::Transaction>(*db);
}

CardholderFixture::~CardholderFixture()
{
    // The transaction works on the database, so it has to go first.
    tr.reset();
    db.reset();
}

void CardholderFixture::addCardHolder(double sira, int kartNo, const QString& status)
{
    yt::db::Query q(*tr, "INSERT INTO KART (SIRA, UYENO, KARTNO, ADI, SOYADI, ISLEM) "
                         "VALUES (:SIRA, :UYENO, :KARTNO, 'AD', 'SOYAD', :ISLEM)");
    q.bindValue("SIRA", sira);
    // Goes through qint64 because QString::number(7000000.0) would give "7e+06".
    q.bindValue("UYENO", QString::number(qint64(sira)));
    q.bindValue("KARTNO", kartNo);
    q.bindValue("ISLEM", status);
    q.execute();
}

void CardholderFixture::exec(const QString& sql)
{
    yt::db::Query q(*tr, sql);
    q.execute();
}

QVariant CardholderFixture::scalar(const QString& sql)
{
    yt::db::Query q(*tr, sql);
    q.execute();
    // No row gives an invalid QVariant, whose toInt() is 0.
    return q.next() ? q.value(0) : QVariant();
}

QVariant CardholderFixture::committedScalar(const QString& sql)
{
    // A second attachment with its own transaction does not see the uncommitted rows of tr.
    auto other = yt::testsupport::openTestDatabase(root.filePath(QStringLiteral("QAVKOOP.GDB")));
    yt::db::Transaction t(*other);
    yt::db::Query q(t, sql);
    q.execute();
    const QVariant v = q.next() ? q.value(0) : QVariant();
    q.close();
    t.commit();
    return v;
}
