/*
 * Derives a new operator's key and database path from the largest key: 4 gives 5 and a path ending
 * in "5.GDB".
 */
#include "shell/operatorrecord.h"

YeniOperator yeniOperator(const QVariant& largestKey)
{
    YeniOperator result;
    if (!largestKey.isNull() && largestKey.isValid())
        result.anahtar = largestKey.toDouble() + 1;
    // Fifteen digits keep a key such as 1234567 whole; the default six would put 1.23457e+06 into
    // the file name.
    result.oda =
        QStringLiteral("C:\\QavYemekhane\\QavKoop%1.GDB").arg(QString::number(result.anahtar, 'g', 15));
    return result;
}
