#pragma once

#include <QDate>
#include <QString>

class QTemporaryDir;

namespace yt::db
{
class Database;
}

// Opens a writable copy of a cached fixture file in `work` (the cached file stays as it was built).
void openWorkCopy(const QString& cachedFile, const QTemporaryDir& work, yt::db::Database& db);

// Databases of realistic size for the passage benchmarks, built once into files that are kept in the
// build tree and copied for every run. Card holders come with their entitlements, credits and monthly
// money loads (three in ten on credits, one in ten on weekly plans).
//
// The engine fixture: 5,000 card holders and `passages` rows of ISLEM, two meals a day per person from
// 01.01.2024 on.
struct BenchFixture {
    static constexpr int cardHolders = 5000;

    // The cached file for this size, built when missing.
    static QString cachedFile(int passages);
    // The first day after the stored passages.
    static QDate nextDay(int passages);
};

// The year fixture: 2,000 card holders and `passages` rows of ISLEM spread evenly over the days of 2024
// (lunches and dinners, one in twenty refused, one in ten an exit), with the index statistics of a file
// after a large import.
struct YearFixture {
    static constexpr int cardHolders = 2000;

    static QString cachedFile(int passages);
    static QDate firstDay() { return QDate(2024, 1, 1); }
    static QDate lastDay() { return QDate(2024, 12, 31); }
    // A day after the stored ones, inside the entitlements, credits and loads.
    static QDate nextDay() { return QDate(2025, 1, 6); }
    // Stores `rows` passages of `day` the way the fixture stores its own (`firstKey` onwards).
    static void addDay(const QString& file, const QDate& day, int rows, int firstKey);
};
