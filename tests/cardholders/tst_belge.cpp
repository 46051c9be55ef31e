#include "cardholderfixture.h"

#include "cardholders/untbelge.h"
#include "platform/db/dataset.h"
#include "platform/ui/definitioncombo.h"

#include <QPushButton>
#include <QTest>

namespace
{
// The seven choices of the window, BELGE1 to BELGE7.
QList<yt::ui::DefinitionCombo*> choicesOf(Tfrmbelge& w)
{
    QList<yt::ui::DefinitionCombo*> choices;
    for (int i = 1; i <= 7; ++i)
        choices << w.findChild<yt::ui::DefinitionCombo*>(QStringLiteral("belge%1").arg(i));
    return choices;
}

QStringList shown(Tfrmbelge& w)
{
    QStringList values;
    for (const yt::ui::DefinitionCombo* choice : choicesOf(w))
        values << choice->value();
    return values;
}

// As the operator picks an answer from the list.
void choose(yt::ui::DefinitionCombo* choice, const QString& answer)
{
    choice->setCurrentIndex(choice->findText(answer));
    emit choice->activated(choice->currentIndex());
}
} // namespace

// The documents checklist of one card holder: its seven "Evet"/"Hayır" flags shown, chosen and stored.
class TestBelge : public QObject
{
    Q_OBJECT

    std::unique_ptr<CardholderFixture> m_f;

    QStringList stored(int sira)
    {
        QStringList values;
        for (int i = 1; i <= 7; ++i)
            values << m_f->scalar(QStringLiteral("SELECT BELGE%1 FROM KART WHERE SIRA = %2").arg(i).arg(sira))
                          .toString();
        return values;
    }

private slots:
    void init()
    {
        m_f = std::make_unique<CardholderFixture>();
        m_f->addCardHolder(3, 30);
        m_f->addCardHolder(4, 40);
        m_f->exec("UPDATE KART SET BELGE1 = 'Evet', BELGE2 = 'Hayır' WHERE SIRA = 3");
        m_f->exec("UPDATE KART SET BELGE1 = 'Evet', BELGE7 = 'Evet' WHERE SIRA = 4");
    }
    void cleanup() { m_f.reset(); }

    void savedChoicesComeBack_data()
    {
        QTest::addColumn<QStringList>("chosen");
        QTest::newRow("every document handed in") << QStringList(7, "Evet");
        QTest::newRow("none") << QStringList(7, "Hayır");
        QTest::newRow("mixed") << QStringList{"Hayır", "Evet", "Hayır", "Evet", "Evet", "Hayır", "Evet"};
    }
    void savedChoicesComeBack()
    {
        QFETCH(QStringList, chosen);
        {
            Tfrmbelge w(*m_f->tr, "3");
            w.show();
            QCOMPARE(w.member().state(), yt::db::Dataset::State::Edit);
            QCOMPARE(shown(w), (QStringList{"Evet", "Hayır", "", "", "", "", ""}));
            const QList<yt::ui::DefinitionCombo*> choices = choicesOf(w);
            for (int i = 0; i < 7; ++i)
                choose(choices[i], chosen[i]);
            w.findChild<QPushButton*>("kaydet")->click();
            QCOMPARE(w.member().state(), yt::db::Dataset::State::Browse);
        }
        QCOMPARE(stored(3), chosen);
        QCOMPARE(stored(4), (QStringList{"Evet", "", "", "", "", "", "Evet"})); // another card holder's stay
        Tfrmbelge again(*m_f->tr, "3");
        again.show();
        QCOMPARE(shown(again), chosen);
    }

    void cancelledChoicesAreDropped()
    {
        {
            Tfrmbelge w(*m_f->tr, "3");
            w.show();
            choose(choicesOf(w)[2], "Evet");
            w.findChild<QPushButton*>("vazgec")->click();
            QVERIFY(!w.isVisible());
        }
        QCOMPARE(stored(3), (QStringList{"Evet", "Hayır", "", "", "", "", ""}));
    }

    void unknownKeyShowsNothing()
    {
        Tfrmbelge w(*m_f->tr, "99");
        w.show();
        QCOMPARE(shown(w), QStringList(7, QString()));
        w.findChild<QPushButton*>("kaydet")->click(); // nothing to save
        QCOMPARE(m_f->scalar("SELECT COUNT(*) FROM KART").toInt(), 2);
    }
};

QTEST_MAIN(TestBelge)
#include "tst_belge.moc"
