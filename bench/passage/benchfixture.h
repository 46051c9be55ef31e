#pragma once

#include <QDate>
#include <QString>

// A database of realistic size for the passage benchmarks, built once into a file that is kept and
// copied for every run: 5,000 card holders (three in ten on credits, one in ten on weekly plans) with
// their entitlements, credits and monthly money loads, and `passages` rows of ISLEM, two meals a day per
// person from 01.01.2024 on.
struct BenchFixture {
    static constexpr int cardHolders = 5000;

    // The cached file for this size, built when missing.
    static QString cachedFile(int passages);
    // The first day after the stored passages.
    static QDate nextDay(int passages);
};
