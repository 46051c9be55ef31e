#pragma once

#include "cardholders/cardholderfixture.h"
#include "platform/app/scriptedmessagebackend.h"
#include "platform/sys/clock.h"
#include "support/typing.h"

#include <QDate>
#include <QString>
#include <QTest>
#include <QVariant>
#include <QWidget>

#include <memory>

// A named child of a window; the test stops when there is none.
template <typename T> T* child(QWidget& window, const char* name)
{
    T* found = window.findChild<T*>(QLatin1String(name));
    if (!found)
        qFatal("no child %s", name);
    return found;
}

// A card holder as the messaging windows read it.
struct Member {
    double sira = 1;
    QString uyeno;
    QString adi;
    QString soyadi;
    QString ceptel;
    QString grubu;
    QString email;
    QDate bittar;
    QString evcep;
    QString eMail;
    QString ozelKodu1;
    int carikodu = 0;
    QString tckimlikno;
};

// The card-holder fixture's database with the operator row 1 ("Demo Kulübü"), scripted message boxes and
// a clock standing at 10.06.2024 12:00.
class MessagingFixture : public CardholderFixture
{
public:
    MessagingFixture();

    void addMember(const Member& member);
    void addAccount(int sira, const QString& kullanici, const QString& sifre, const QString& client,
                    const QString& orgin);
    // The rows of a select, each as its columns' texts joined by "|" (dates as dd.mm.yyyy).
    QStringList rows(const QString& sql);

    yt::app::ScriptedMessageBackend boxes;
    yt::sys::FixedClock clock{QDateTime(QDate(2024, 6, 10), QTime(12, 0))};

private:
    yt::app::ScopedMessageBackend m_boxScope{boxes};
    yt::sys::ScopedClock m_clockScope{clock};
};
