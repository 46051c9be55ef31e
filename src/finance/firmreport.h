#pragma once

#include "finance/reportfilter.h"

#include <QString>
#include <QVariant>

namespace yt::finance
{

// What the firm list report window's fields hold.
struct FirmReportFields {
    QVariant keyFrom, keyTo;           // "Bilg. Kodu": the firm's key BLRSKODU
    QVariant codeFrom, codeTo;         // "Cari No": the firm code CARIKODU
    QVariant title;                    // "Ünvanı": UNVANI as a LIKE pattern
    QVariant nameFrom, nameTo;         // "Adı"
    QVariant surnameFrom, surnameTo;   // "Soyadı"
    QVariant provinceFrom, provinceTo; // "İli"
    QVariant districtFrom, districtTo; // "İlçesi"
    QVariant group;                    // "Cari Grubu": GRUBU
};

// The firms narrowed by the fields, every value bound, every CARI column, in the order of the report of
// `raporTipi` (3: by group, 4: by province, else by firm code). A range applies when both ends are given.
FilteredSelect firmReport(const FirmReportFields& fields, int raporTipi);

// The template of a report kind, "" for a kind that has none.
QString firmReportTemplate(int raporTipi);

} // namespace yt::finance
