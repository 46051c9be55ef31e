#pragma once

#include <QDate>
#include <QString>
#include <QTime>

#include <optional>

// The values one passage decision works on and the row it stores.
namespace yt::passage
{

// The terminal row of BAGLANTI the record came from.
struct PassageTerminal {
    int number = 0;    // SIRA: the terminal number n, the machine number of the gate calls
    QString name;      // CIHAZADI
    QString group;     // GRUP: device group of the capacity count
    QString direction; // DURUMU: "Giriş", "Çıkış", "Giriş / Çıkış" or empty
};

// One record as a terminal reports it. Nothing is checked yet: the decision validates it.
struct TerminalRecord {
    QString userNumber; // the terminal's user number (KART.KARTNO)
    int inOutState = 0; // ZK terminals: 0 entry, anything else exit
    int year = 0, month = 0, day = 0;
    int hour = 0, minute = 0, second = 0;
};

// The card holder's KART columns the decision reads.
struct CardHolder {
    double key = 0; // SIRA
    int cardNumber = 0;
    QString firstName, surname;
    QString mobile, company, department, section, group,
        personType;           // CEPTEL SIRKETI DEPARTMANI BOLUMU GRUBU OZELNOT6
    QDate startDate, endDate; // BASTAR, BITTAR
    QString credits, weekly;  // KONTOR, HAFTALIK switches

    // ISLEM.ILGILIKISIKOD: the key as a whole number ("7").
    QString keyText() const;
    QString fullName() const { return firstName + QLatin1Char(' ') + surname; }
};

// An ISLEM passage row as the decision fills it; unset optionals are stored as NULL.
struct PassageRow {
    int key = 0;                   // SIRAKOD
    std::optional<QDate> date;     // TARIH
    QString direction;             // ISLEMTIPI
    QString kind;                  // ISLEMAD
    QString personKey, personName; // ILGILIKISIKOD, ILGILIKISIAD
    QString cardNumber;            // PARMAKIZINO
    QString phone, company, department, section, group,
        personType;                             // TEL SIRKETI DEPARTMAN BOLUMADI GRUBU TUR2
    QString terminalName, terminalGroup;        // TUR1, YAKA
    QString document;                           // EVRAKTURU
    std::optional<QDate> leaveDate, returnDate; // GIDISTARIHI, DONUSTARIHI
    std::optional<QTime> entryTime, exitTime;   // GELISSAAT, CIKISSAAT
    QString meal, mealName, mealGroup;          // OGUNADI, BANKAAD, YGRUBU
    std::optional<double> price;                // FIYAT
    QString decision, reason, counted;          // ACIKLAMA, KONU, DURUM
};

} // namespace yt::passage
