#include "platform/app/scriptedmessagebackend.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "shell/untsql.h"
#include "support/tempdataroot.h"
#include "support/testdatabase.h"

#include <QPlainTextEdit>
#include <QTest>

namespace
{

// Returns the name in KART row 1 as another user would see it, or a null string when the row is
// missing. Changes still pending in a test's own transaction do not show up here.
QString firstName(const QString& file)
{
    auto db = yt::testsupport::openTestDatabase(file);
    yt::db::Transaction tr(*db);
    yt::db::Query q(tr, QStringLiteral("select ADI from KART where SIRA = 1"));
    q.execute();
    return q.next() ? q.value(0).toString() : QString();
}

// Finds the statement field by its object name, so renaming memSql in the window breaks these
// tests.
QPlainTextEdit* statementField(Tfrmsql& window)
{
    auto* field = window.findChild<QPlainTextEdit*>(QStringLiteral("memSql"));
    Q_ASSERT(field);
    return field;
}

} // namespace

class TestSqlConsole : public QObject
{
    Q_OBJECT

    yt::testsupport::TempDataRoot m_root;
    // Path of the database file, set again by init to the same place under m_root.
    QString m_file;

private slots:
    // Qt Test calls this before each test function and before each data row, so an update made by
    // one row cannot reach the next. The old file is removed first because m_root lives as long as
    // the test object.
    void init()
    {
        m_file = m_root.filePath(QStringLiteral("QAVKOOP.GDB"));
        QFile::remove(m_file);
        yt::testsupport::createTestDatabase(m_file);
        auto db = yt::testsupport::openTestDatabase(m_file);
        yt::db::Transaction tr(*db);
        yt::db::Query(tr, QStringLiteral("insert into KART (SIRA, ADI) values (1, 'Ayşe')")).execute();
        // Without this commit the row would be gone for the attachments the tests open later.
        tr.commit();
    }

    // What "SQL Çalıştır" leaves in the file (seen from another attachment) and what it shows.
    void run_data()
    {
        QTest::addColumn<QString>("statement");
        QTest::addColumn<QString>("nameAfter");
        QTest::addColumn<QString>("errorPart"); // empty: no box

        QTest::newRow("select shows nothing") << "select * from KART"
                                              << "Ayşe"
                                              << "";
        QTest::newRow("update is committed") << "update KART set ADI = 'Gülşah' where SIRA = 1"
                                             << "Gülşah"
                                             << "";
        // The two commit rows check that the word is accepted in either case without a box and
        // leaves the data as it was.
        QTest::newRow("typed commit") << "commit"
                                      << "Ayşe"
                                      << "";
        QTest::newRow("typed COMMIT") << "COMMIT"
                                      << "Ayşe"
                                      << "";
        QTest::newRow("syntax error: the database's message") << "updat KART set ADI = 'X'"
                                                              << "Ayşe"
                                                              << "Token unknown";
        QTest::newRow("unknown table") << "delete from YOKTABLO"
                                       << "Ayşe"
                                       << "YOKTABLO";
    }

    void run()
    {
        QFETCH(QString, statement);
        QFETCH(QString, nameAfter);
        QFETCH(QString, errorPart);

        yt::app::ScriptedMessageBackend boxes;
        yt::app::ScopedMessageBackend scoped(boxes);
        auto db = yt::testsupport::openTestDatabase(m_file);
        yt::db::Transaction tr(*db);
        {
            // The window is closed by this scope while tr is still open. A new name seen by
            // firstName was therefore committed through the window and not by anything done to tr
            // afterwards.
            Tfrmsql window(tr);
            QCOMPARE(window.windowTitle(), QStringLiteral("SQL Ekranı"));
            statementField(window)->setPlainText(statement);
            window.SqlCalistir();
            if (errorPart.isEmpty()) {
                QVERIFY2(boxes.shown().isEmpty(), qPrintable(boxes.texts().join('|')));
            } else {
                QCOMPARE(boxes.shown().size(), 1);
                // Only a part of the message is compared, for instance "Token unknown" for the
                // misspelt "updat", as the database adds further text around it.
                QVERIFY2(boxes.last().text.contains(errorPart), qPrintable(boxes.last().text));
            }
            // The console stays usable after an error.
            statementField(window)->setPlainText(QStringLiteral("select count(*) from KART"));
            // Forgets the box of the failed statement, so that the check after the second run
            // counts new boxes only.
            boxes.clear();
            window.SqlCalistir();
            QVERIFY(boxes.shown().isEmpty());
        }
        QCOMPARE(firstName(m_file), nameAfter);
    }

    // "Yeni SQL ler" adds ISLEM.FIYAT once; a second run shows the database's message.
    void yeniSqller()
    {
        {
            auto db = yt::testsupport::openTestDatabase(m_file);
            // An older file: no price column, and so none of what reads it.
            yt::db::Transaction tr(*db);
            yt::db::Query(tr, QStringLiteral("drop trigger ISLEM_TOPLAM")).execute();
            tr.commit();
            yt::db::Query(tr, QStringLiteral("alter table ISLEM drop FIYAT")).execute();
            tr.commit();
        }
        yt::app::ScriptedMessageBackend boxes;
        yt::app::ScopedMessageBackend scoped(boxes);
        auto db = yt::testsupport::openTestDatabase(m_file);
        yt::db::Transaction tr(*db);
        Tfrmsql window(tr);
        window.YeniSqller();
        QVERIFY2(boxes.shown().isEmpty(), qPrintable(boxes.texts().join('|')));
        {
            yt::db::Query q(tr, QStringLiteral("select FIYAT from ISLEM"));
            q.execute();
        }
        window.YeniSqller();
        QCOMPARE(boxes.shown().size(), 1);
        QVERIFY2(boxes.last().text.contains(QStringLiteral("FIYAT")), qPrintable(boxes.last().text));
    }

    // "Commit" ends the transaction so that the work of other attachments becomes visible; "Vazgeç"
    // closes the window.
    void commitAndClose()
    {
        yt::app::ScriptedMessageBackend boxes;
        yt::app::ScopedMessageBackend scoped(boxes);
        auto db = yt::testsupport::openTestDatabase(m_file);
        yt::db::Transaction tr(*db);
        Tfrmsql window(tr);
        statementField(window)->setPlainText(QStringLiteral("update KART set ADI = 'Ali' where SIRA = 1"));
        window.SqlCalistir();
        window.Commit();
        QVERIFY(boxes.shown().isEmpty());
        QCOMPARE(firstName(m_file), QStringLiteral("Ali"));
        // A window that was never shown is not visible either, so it is shown first to give the
        // check after Vazgec a meaning.
        window.show();
        QVERIFY(window.isVisible());
        window.Vazgec();
        QVERIFY(!window.isVisible());
    }
};

// Supplies a main with an application object, which the widgets need before they can be created.
QTEST_MAIN(TestSqlConsole)
#include "tst_sqlconsole.moc"
