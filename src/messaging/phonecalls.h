#pragma once

#include <QDate>
#include <QString>
#include <QVariantMap>

namespace yt::messaging
{

// The kinds of call rows in ISLEM and their directions.
inline const QString kIncomingCall = QStringLiteral("Gelen Telefon Görüşmesi");
inline const QString kOutgoingCall = QStringLiteral("Aranan Telefon Görüşmesi");
inline const QString kIncomingDirection = QStringLiteral("Giriş");
inline const QString kOutgoingDirection = QStringLiteral("Çıkış");

// What a call row takes from the member chosen in the member list, by ISLEM column: UYEKOD the member's
// key, UNVANI the group, ADI the first name and surname, SOYADI the programme (OZEL_KODU1).
QVariantMap callMemberColumns(double sira, const QString& grubu, const QString& adi, const QString& soyadi,
                              const QString& ozelKodu1);

enum class CallSort { ByDate, ByName };

// The choices of the call report window; a filter applies only when it is filled (the dates both).
struct CallReportFilter {
    QDate from;
    QDate to;
    QString kind;
    CallSort sort = CallSort::ByDate;
};

struct CallReportQuery {
    QString sql;
    QVariantMap parameters;
};

// The report's selection of ISLEM rows: fixed fragments, every value a parameter.
CallReportQuery callReportQuery(const CallReportFilter& filter);

} // namespace yt::messaging
