#pragma once

#include "passage/reportchoices.h"

#include <QDate>
#include <QList>
#include <QString>

#include <functional>

namespace yt::db
{
class Transaction;
}

namespace yt::passage
{

// What the query page of the meal-count window holds; an empty text means no filter.
struct MealCountFilter {
    QDate day;          // "Geçiş Tarihi" of the daily kinds
    QDate from, to;     // "Geçiş Tarihi" of the other kinds
    QString cardNumber; // "Personel No"
    QString company, department, section, group, type;
    bool hideNoMeal = true; // "Yemek Yemeyen Personeli Listede Gösterme"
};

// One of the four meal columns (SABAH, OGLE, AKSAM, GECE): the name passages are compared with, empty
// when the column is skipped (no meal definition, or one without a name).
struct MealColumn {
    QString name;
    bool counted() const { return !name.isEmpty(); }
};

inline const QString kChooseDepartment = QStringLiteral("Lütfen Departman Seçiniz");

// Fills TEMPGUNLUK with the counted meals (granted passages, "Giriş İzni Verildi Teşekkürler") of a report
// kind of the meal-count window, and gives the listing of the rows to print.
//
// Per person (kinds 1, 2, 7 on one day; 3, 4, 8 on a range): meal columns 1 to 3, matched by OGUNADI.
// Kind 5: the chosen department per day. Kind 6: all passages per day. Kind 10: each group per day.
// Kind 11: each company and group per day. Kind 15: as 11, with the meal groups SABAH, ÖĞLE, AKŞAM,
// GECE matched by YGRUBU. The counts of a run come from one grouped statement over its dates, and the
// rows are committed (with retaining) once, after the last.
class MealCountReport
{
public:
    using Progress = std::function<void(int percent)>;

    explicit MealCountReport(yt::db::Transaction& transaction) : m_transaction(transaction) {}

    static bool handles(int kind);
    static bool isDaily(int kind);     // one date ("Geçiş Tarihi" TAR1) instead of a range
    static bool isPerPerson(int kind); // one row per card holder
    static bool needsDepartment(int kind) { return kind == 5; }

    // The four columns of the kind: the OGUNTANIM rows with SIRA 1..4, or the meal groups of kind 15.
    QList<MealColumn> mealColumns(int kind) const;

    static void clear(yt::db::Transaction& transaction); // empties TEMPGUNLUK

    // Empties TEMPGUNLUK and writes the kind's rows. Returns the number of rows written.
    int fill(int kind, const MealCountFilter& filter, const Progress& progress = {});

    // The rows of TEMPGUNLUK to print for the kind.
    static BoundSql listingSql(int kind, const MealCountFilter& filter);

private:
    int fillPersons(int kind, const MealCountFilter& filter, const QList<MealColumn>& meals,
                    const Progress& progress);
    int fillDays(int kind, const MealCountFilter& filter, const QList<MealColumn>& meals);

    yt::db::Transaction& m_transaction;
};

} // namespace yt::passage
