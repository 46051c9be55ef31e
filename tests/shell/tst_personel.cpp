#include "loginfixture.h"

#include "platform/app/application.h"
#include "platform/app/scriptedmessagebackend.h"
#include "platform/db/dataset.h"
#include "platform/db/query.h"
#include "platform/sys/passwordhash.h"
#include "platform/ui/commandregistry.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/gridmodel.h"
#include "shell/logincheck.h"
#include "shell/untpersonel.h"

#include <QLineEdit>
#include <QTest>

using yt::sys::PasswordHash;

class TestPersonel : public QObject
{
    Q_OBJECT

    static QString stored(LoginFixture& fixture)
    {
        // Both tests rely on their user having key 1.
        return LoginFixture::scalar(fixture.mainFile(),
                                    QStringLiteral("select PAROLA from PERSONEL where SIRA = 1"))
            .toString();
    }

private slots:
    // An empty table starts a new row with key 1 at once; saving a typed password stores its hash.
    void newUserPasswordIsStoredAsItsHash()
    {
        LoginFixture fixture;
        fixture.start();
        yt::app::ScriptedMessageBackend messages;
        yt::app::ScopedMessageBackend scope(messages);
        Tfrmpersonel window;
        window.show();
        QCOMPARE(window.users().state(), yt::db::Dataset::State::Insert);
        QCOMPARE(window.users().value(QStringLiteral("SIRA")).toInt(), 1);
        window.users().setValue(QStringLiteral("KULLANICI"), QStringLiteral("ayse"));
        window.findChild<QLineEdit*>(QStringLiteral("edtParola"))->setText(QStringLiteral("gizli"));
        window.BilgileriKaydet();
        QCOMPARE(messages.texts(), QStringList{QStringLiteral("Bilgiler Kayıt Edildi")});
        const QString hash = stored(fixture);
        QVERIFY(PasswordHash::isHash(hash));
        QVERIFY(PasswordHash::verify(QStringLiteral("gizli"), hash));
        // The field never shows the stored value.
        QVERIFY(window.findChild<QLineEdit*>(QStringLiteral("edtParola"))->text().isEmpty());
        // Signs in with the typed text through dm->Tr1, so the saved name and hash must also
        // satisfy the login check.
        const GirisKontrolu login(*dm->Tr1, {});
        QVERIFY(login.check(QStringLiteral("ayse"), QStringLiteral("gizli")).kabul);
    }

    void passwordField_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("signsInWith");
        QTest::newRow("empty keeps the stored hash") << ""
                                                     << "eski";
        QTest::newRow("typed replaces it") << "yeni"
                                           << "yeni";
        // The two blanks after "yeni" must not reach the hash, or signing in with plain "yeni"
        // would fail.
        QTest::newRow("trailing blanks dropped") << "yeni  "
                                                 << "yeni";
    }

    void passwordField()
    {
        QFETCH(QString, typed);
        QFETCH(QString, signsInWith);
        LoginFixture fixture;
        fixture.addUser(QStringLiteral("ayse"), QStringLiteral("eski"), QStringLiteral("Ayşe"),
                        QStringLiteral("Kaya"));
        fixture.start();
        const QString before = stored(fixture);
        yt::app::ScriptedMessageBackend messages;
        yt::app::ScopedMessageBackend scope(messages);
        Tfrmpersonel window;
        window.show();
        auto* parola = window.findChild<QLineEdit*>(QStringLiteral("edtParola"));
        QVERIFY(parola->text().isEmpty());
        parola->setText(typed);
        window.BilgileriKaydet();
        const QString after = stored(fixture);
        // An empty field must leave the column unchanged and a typed one must change it: for ""
        // both sides are true, for "yeni" both are false.
        QCOMPARE(after == before, typed.isEmpty());
        QVERIFY(PasswordHash::verify(signsInWith, after));
    }

    // A password typed into a user that is otherwise unchanged is stored by whatever posts the row.
    void passwordIsStoredByEveryPost_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("previous record") << "OncekiKayit";
        QTest::newRow("first record") << "IlkKayit";
        QTest::newRow("new record") << "Yeni";
        QTest::newRow("click in the grid") << "grid";
        QTest::newRow("save") << "BilgileriKaydet";
    }

    void passwordIsStoredByEveryPost()
    {
        QFETCH(QString, path);
        LoginFixture fixture;
        fixture.addUser(QStringLiteral("ayse"), QStringLiteral("eski"), QStringLiteral("Ayşe"),
                        QStringLiteral("Kaya"));
        LoginFixture::exec(
            fixture.mainFile(),
            QStringLiteral("insert into PERSONEL (SIRA, KULLANICI, AD) values (2, 'ali', 'Ali')"));
        fixture.start();
        yt::app::ScriptedMessageBackend messages;
        yt::app::ScopedMessageBackend scope(messages);
        Tfrmpersonel window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(window.users().value(QStringLiteral("SIRA")).toInt(), 2);
        auto* parola = window.findChild<QLineEdit*>(QStringLiteral("edtParola"));
        QTest::keyClicks(parola, QStringLiteral("yeni"));
        if (path == QLatin1String("grid")) {
            yt::ui::DataGrid* grid = window.findChild<yt::ui::DataGrid*>(QStringLiteral("grid"));
            const QModelIndex ad = grid->gridModel()->index(0, grid->gridModel()->fields().column("AD"));
            QTest::mouseClick(grid->view()->viewport(), Qt::LeftButton, {},
                              grid->view()->visualRect(ad).center());
        } else {
            QVERIFY(window.commands().trigger(path));
        }
        yt::db::Query q(*dm->Tr1, QStringLiteral("select PAROLA from PERSONEL where SIRA = 2"));
        q.execute();
        QVERIFY(q.next());
        QVERIFY(PasswordHash::verify(QStringLiteral("yeni"), q.value(0).toString()));
        QVERIFY(parola->text().isEmpty());
    }

    // A mobile number beyond the integer column is refused by the field, not by the database at the save.
    void mobileNumberBeyondTheColumnIsRefused()
    {
        LoginFixture fixture;
        fixture.addUser(QStringLiteral("ayse"), QStringLiteral("eski"), QStringLiteral("Ayşe"),
                        QStringLiteral("Kaya"));
        fixture.start();
        yt::app::ScriptedMessageBackend messages;
        yt::app::ScopedMessageBackend scope(messages);
        Tfrmpersonel window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto* cep = window.findChild<QLineEdit*>(QStringLiteral("edtCepTel"));
        QCOMPARE(cep->text(), QString()); // no number, not "0"
        cep->setFocus();
        QTest::keyClicks(cep, QStringLiteral("5321234567"));
        window.findChild<QLineEdit*>(QStringLiteral("edtEmail"))->setFocus();
        const QString refusal =
            QStringLiteral("Cep Tel: \"5321234567\" bu alana sığmaz: en çok 2147483647 yazılabilir.");
        QCOMPARE(messages.texts(), QStringList{refusal});
        QCOMPARE(cep->text(), QStringLiteral("5321234567"));
        QVERIFY(window.commands().trigger(QStringLiteral("BilgileriKaydet")));
        QCOMPARE(messages.texts(), (QStringList{refusal, refusal}));
        QCOMPARE(window.users().state(), yt::db::Dataset::State::Edit);
        cep->setFocus();
        cep->selectAll();
        QTest::keyClicks(cep, QStringLiteral("532123456"));
        QVERIFY(window.commands().trigger(QStringLiteral("BilgileriKaydet")));
        QCOMPARE(messages.texts().last(), QStringLiteral("Bilgiler Kayıt Edildi"));
        QCOMPARE(
            LoginFixture::scalar(fixture.mainFile(), QStringLiteral("select CEPTEL from PERSONEL")).toInt(),
            532123456);
    }
};

int main(int argc, char** argv)
{
    yt::app::Application app(argc, argv);
    TestPersonel test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_personel.moc"
