#pragma once

#include <QString>

#include <memory>

class QObject;

namespace yt::db
{
class Dataset;
}
namespace yt::ui
{
struct GridLookup;
}

namespace yt::finance
{

// What the grids of the member debt and payment windows share.

// The drop-down of the payment kinds (TURTANIM rows of `kinds`) for an "Ödeme Türü" column: the code
// (TURAD) is what a chosen row writes.
std::shared_ptr<yt::ui::GridLookup> kindLookup(yt::db::Dataset* kinds, QObject* owner,
                                               const QString& codeCaption, const QString& nameCaption);

// Keeps the shown columns of the rows in step while a row is typed: AY (the month) follows `dateField`,
// ODEMEADI (the kind's name) follows ODEMETURU.
void followShownColumns(yt::db::Dataset& rows, yt::db::Dataset& kinds, const QString& dateField);

} // namespace yt::finance
