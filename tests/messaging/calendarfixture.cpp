/*
 * Builds a database file in a temporary root and keeps one open transaction on it, through which
 * addUser, exec and scalar all work. Rows written there stay invisible to committedScalar, which
 * opens its own attachment, until the code under test commits.
 */
#include "calendarfixture.h"

#include "platform/db/query.h"
#include "platform/scheduler/schedulerevent.h"
#include "support/testdatabase.h"

CalendarFixture::CalendarFixture()
{
    const QString file = root.filePath(QStringLiteral("QAVKOOP.GDB"));
    yt::testsupport::createTestDatabase(file);
    db = yt::testsupport::openTestDatabase(file);
    tr = std::make_unique<yt::db::Transaction>(*db);
}

CalendarFixture::~CalendarFixture()
{
    // The transaction was built on the database, so it goes first. root is a member and outlives
    // this body, so the file's directory is still there while both close.
    tr.reset();
    db.reset();
}

void CalendarFixture::addUser(int sira, const QString& ad, const QString& hesapNo)
{
    exec(QStringLiteral("insert into PERSONEL (SIRA, AD, HESAPNO) values (:SIRA, :AD, :HESAPNO)"),
         {{QStringLiteral("SIRA"), sira}, {QStringLiteral("AD"), ad}, {QStringLiteral("HESAPNO"), hesapNo}});
}

void CalendarFixture::exec(const QString& sql, const QVariantMap& values)
{
    yt::db::Query q(*tr, sql);
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        q.bindValue(it.key(), it.value());
    q.execute();
}

QVariant CalendarFixture::scalar(const QString& sql)
{
    yt::db::Query q(*tr, sql);
    q.execute();
    // A select without rows gives an invalid QVariant, not an error.
    return q.next() ? q.value(0) : QVariant();
}

QVariant CalendarFixture::committedScalar(const QString& sql)
{
    auto other = yt::testsupport::openTestDatabase(root.filePath(QStringLiteral("QAVKOOP.GDB")));
    yt::db::Transaction t(*other);
    yt::db::Query q(t, sql);
    q.execute();
    return q.next() ? q.value(0) : QVariant();
}

QDateTime CalendarFixture::at(const char* text)
{
    return yt::scheduler::wallClock(
        QDateTime::fromString(QString::fromLatin1(text), QStringLiteral("dd.MM.yyyy HH:mm")));
}
