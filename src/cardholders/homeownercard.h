#pragma once

class QWidget;

namespace yt::db
{
class Transaction;
}
namespace yt::report
{
struct PreparedReport;
}

namespace yt::cardholders
{

// "Daire Bilgi Kartı İngilizce": the stored card "GENERAL INFORMATION OF HOME OWNER" of one card holder
// (its member columns as IBKART, the settings record's title and logo as dm.IBKOOP). Throws
// yt::report::ReportError.
yt::report::PreparedReport homeOwnerCard(yt::db::Transaction& transaction, double key);
// The card in the report preview.
void showHomeOwnerCard(yt::db::Transaction& transaction, double key, QWidget* parent);

} // namespace yt::cardholders
