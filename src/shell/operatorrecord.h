#pragma once

#include <QString>
#include <QVariant>

// The key and database path of a new operator row: the largest BLGLKODU plus 1 and
// "C:\QavYemekhane\QavKoop<n>.GDB"; 1 and "C:\QavYemekhane\QavKoop1.GDB" for an empty table (a null
// largest value).
struct YeniOperator {
    double anahtar = 1;
    QString oda;
};
YeniOperator yeniOperator(const QVariant& largestKey);
