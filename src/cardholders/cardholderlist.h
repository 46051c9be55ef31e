#pragma once

#include "cardholders/cardholderfilter.h"

#include <QString>
#include <QStringList>

namespace yt::db
{
class Dataset;
}

// The card-holder lists of "Personel Raporları": which kinds there are, their templates and the order
// of their rows.
namespace yt::cardholders
{

// The entries of "Sıralama Şekli", in the list's order; the first is chosen when the window opens.
const QStringList& listSortCaptions();

// The template (under reports/) of a list kind (RaporTipi 1 to 6); empty for a kind that prints nothing.
QString listTemplate(int kind);

// The ORDER BY fragment of a list: kinds 1 and 2 follow the chosen sort entry, kinds 3 to 6 their
// grouping column, then name and surname. Only fixed fragments come out.
QString listOrder(int kind, int sortIndex);

// Points the list's dataset at the card holders the filter selects, in the list's order (not opened).
void setUpListQuery(yt::db::Dataset& list, const CardHolderFilter& filter, int kind, int sortIndex);

} // namespace yt::cardholders
