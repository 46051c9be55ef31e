#pragma once

#include <QString>
#include <QVariant>

namespace yt::finance
{

// The chosen operator's row of KOOPERATIF is the one whose BLGLKODU (a number) is AktifKoopKodu: the value
// to bind for it, or a null number for a code that is no number (no row then matches).
//
//   q.bindValue("KOD", operatorKey(dm->AktifKoopKodu));   // ... WHERE BLGLKODU = :KOD
inline QVariant operatorKey(const QString& aktifKoopKodu)
{
    bool numeric = false;
    const double code = aktifKoopKodu.toDouble(&numeric);
    return numeric ? QVariant(code) : QVariant(QMetaType(QMetaType::Double));
}

} // namespace yt::finance
