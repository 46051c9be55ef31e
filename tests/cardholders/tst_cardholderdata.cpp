/*
 * Tests the card-holder rules that need no window: which photo to show, how a key is written as
 * text, which key a new card holder gets, and how loads and passages add up to a balance. The
 * photo and key text tests are tables of inputs with expected results and need no database. The
 * other two put rows into a CardholderFixture and call the function under test on its transaction,
 * without committing.
 */
#include "cardholderfixture.h"

#include "cardholders/balance.h"
#include "cardholders/cardholderdata.h"
#include "cardholders/mealrights.h"
#include "cardholders/photorule.h"
#include "platform/db/query.h"
#include "platform/sys/pathmapper.h"

#include <QFile>
#include <QTest>

using namespace yt::cardholders;
using Action = PhotoChoice::Action;

// QTest keeps test columns as QVariant, so enums used in addColumn and QFETCH have to be known to
// the meta type system.
Q_DECLARE_METATYPE(yt::cardholders::PhotoViewer)
Q_DECLARE_METATYPE(yt::cardholders::PhotoChoice::Action)

class TestCardholderData : public QObject
{
    Q_OBJECT

private slots:
    void photo_data()
    {
        QTest::addColumn<bool>("folder");
        QTest::addColumn<QString>("number");
        QTest::addColumn<PhotoViewer>("viewer");
        QTest::addColumn<Action>("action");
        QTest::addColumn<QString>("file"); // below the photo folder

        const auto rw = PhotoViewer::RecordWindow;
        const auto ps = PhotoViewer::PassageScreen;
        const auto me = PhotoViewer::ManualEntry;
        // The folder is looked at first, then the number, then the window. With a folder, a number
        // that leads to no file clears the picture, and an empty number clears it too except in
        // the record window, which keeps it. Without a folder the number does not matter: the
        // passage screen shows the stored picture and the other two keep what they have.
        QTest::newRow("file found") << true << "17" << rw << Action::ShowFile << "17.jpg";
        QTest::newRow("extension in capitals") << true << "18" << ps << Action::ShowFile << "18.JPG";
        // All blanks are dropped, so " 1 7 " becomes "17" and finds 17.jpg.
        QTest::newRow("blanks inside and around") << true << " 1 7 " << me << Action::ShowFile << "17.jpg";
        QTest::newRow("missing file clears") << true << "19" << rw << Action::Clear << "";
        QTest::newRow("missing file clears, screen") << true << "19" << ps << Action::Clear << "";
        QTest::newRow("empty number, record window keeps") << true << "" << rw << Action::Keep << "";
        QTest::newRow("blank number, screen clears") << true << "   " << ps << Action::Clear << "";
        QTest::newRow("empty number, manual entry clears") << true << "" << me << Action::Clear << "";
        QTest::newRow("non-digits name a file too") << true << "A5" << ps << Action::ShowFile << "A5.jpg";
        QTest::newRow("climbing out clears") << true << "../secret" << ps << Action::Clear << "";
        QTest::newRow("backslash path clears") << true << "..\\secret" << rw << Action::Clear << "";
        QTest::newRow("no folder, record window keeps") << false << "17" << rw << Action::Keep << "";
        QTest::newRow("no folder, manual entry keeps") << false << "17" << me << Action::Keep << "";
        QTest::newRow("no folder, screen shows stored") << false << "17" << ps << Action::ShowStored << "";
        QTest::newRow("no folder, empty number, screen") << false << "" << ps << Action::ShowStored << "";
    }
    void photo()
    {
        QFETCH(bool, folder);
        QFETCH(QString, number);
        QFETCH(PhotoViewer, viewer);
        QFETCH(Action, action);
        QFETCH(QString, file);

        yt::testsupport::TempDataRoot root;
        if (folder) {
            const QString photos = root.makeFolder(QStringLiteral("FOTOGRAFLAR"));
            for (const char* name : {"17.jpg", "18.JPG", "A5.jpg"})
                touch(photos + QLatin1Char('/') + QLatin1String(name));
        }
        // Lies one level above the photo folder, just where "../secret" with .jpg added would
        // lead. The expected Clear therefore comes from refusing the path and not from a missing
        // file.
        touch(root.filePath(QStringLiteral("secret.jpg")));
        const yt::sys::PathMapper paths(root.path(), root.filePath(QStringLiteral("backup")));

        const PhotoChoice choice = choosePhoto(paths, number, viewer);
        QCOMPARE(choice.action, action);
        QCOMPARE(choice.file,
                 file.isEmpty() ? QString() : root.filePath(QStringLiteral("FOTOGRAFLAR/") + file));
    }

    void keyText_data()
    {
        QTest::addColumn<double>("sira");
        QTest::addColumn<QString>("text");
        QTest::newRow("small") << 7.0 << "7";
        // Writing a double with the default six digits would give "7e+06" here. The next row,
        // 3000000000, is above the largest 32-bit int, 2147483647, so a detour through int would
        // fail.
        QTest::newRow("millions") << 7000000.0 << "7000000";
        QTest::newRow("beyond int") << 3000000000.0 << "3000000000";
    }
    void keyText()
    {
        QFETCH(double, sira);
        QFETCH(QString, text);
        QCOMPARE(yt::cardholders::keyText(sira), text);
    }

    void newKeyIsAboveEveryKeyEverHeld()
    {
        CardholderFixture f;
        QCOMPARE(newCardHolderKey(*f.tr), 1);
        f.addCardHolder(1, 10);
        f.addCardHolder(5, 11);
        // Keys 1 and 5 give 6; the gap from 2 to 4 is not filled.
        QCOMPARE(newCardHolderKey(*f.tr), 6);
        f.addCardHolder(6, 12);
        // The top card holder goes; its rights stay behind and must not pass to the next one.
        f.exec("DELETE FROM KART WHERE SIRA = 6");
        // The largest key left in KART is 5, so taking that plus 1 would hand out 6 again. The
        // deleted key has to be remembered, and the next one is 7.
        QCOMPARE(newCardHolderKey(*f.tr), 7);
    }

    void balance_data()
    {
        QTest::addColumn<QList<double>>("loads");  // of card holder 3
        QTest::addColumn<QList<double>>("prices"); // of its passages
        QTest::addColumn<double>("loaded");
        QTest::addColumn<double>("spent");
        QTest::newRow("nothing") << QList<double>{} << QList<double>{} << 0.0 << 0.0;
        // Spending without a load is allowed and makes the rest negative: 0 - 4.5 = -4.5.
        QTest::newRow("no load, spent anyway") << QList<double>{} << QList<double>{4.5} << 0.0 << 4.5;
        // Loads 100 + 50 = 150, passages 10 + 20 + 5.25 = 35.25, which leaves 114.75.
        QTest::newRow("every period counts")
            << QList<double>{100, 50} << QList<double>{10, 20, 5.25} << 150.0 << 35.25;
    }
    void balance()
    {
        QFETCH(QList<double>, loads);
        QFETCH(QList<double>, prices);
        QFETCH(double, loaded);
        QFETCH(double, spent);

        CardholderFixture f;
        f.addCardHolder(3, 30);
        f.addCardHolder(4, 40);
        int period = 0;
        for (double amount : loads) {
            // Each load gets a month of its own, from 1 to 31 January and then from 1 to 29
            // February 2024. A sum over one period only would miss the second load.
            const QDate from = QDate(2024, 1, 1).addMonths(period++);
            insertMoneyLoad(*f.tr, {3, "AD SOYAD", from, from.addMonths(1).addDays(-1), amount});
        }
        insertMoneyLoad(*f.tr, {4, "BASKA", QDate(2024, 1, 1), QDate(2024, 12, 31), 999});
        int sirakod = 1;
        // ISLEM holds the person as text, so card holder 3 is stored as "3". The running SIRAKOD
        // gives each passage its own key.
        const auto passage = [&](const QString& person, double price) {
            yt::db::Query q(*f.tr, "INSERT INTO ISLEM (SIRAKOD, ILGILIKISIKOD, FIYAT) VALUES (:S, :K, :F)");
            q.bindValue("S", sirakod++);
            q.bindValue("K", person);
            q.bindValue("F", price);
            q.execute();
        };
        for (double price : prices)
            passage(QStringLiteral("3"), price);
        passage(QStringLiteral("4"), 77);
        // Begins with the same digit as card holder 3, so a comparison by prefix would wrongly add
        // 88 to the spent sum.
        passage(QStringLiteral("33"), 88);

        const LifetimeBalance b = lifetimeBalance(*f.tr, 3);
        QCOMPARE(b.loaded, loaded);
        QCOMPARE(b.spent, spent);
        QCOMPARE(b.remaining(), loaded - spent);
    }

private:
    // photo() compares only the chosen action and path, so the content does not have to be a real
    // picture.
    static void touch(const QString& path)
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("jpeg");
    }
};

// Runs with QCoreApplication only, so a test that creates a widget can't be added here.
QTEST_GUILESS_MAIN(TestCardholderData)
#include "tst_cardholderdata.moc"
