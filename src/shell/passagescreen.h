#pragma once

#include "cardholders/photorule.h"
#include "platform/ui/gridcolumn.h"

#include <QList>
#include <QString>
#include <QVariant>

namespace yt::db
{
class Transaction;
}
namespace yt::sys
{
class PathMapper;
}

// The passage screen of the main window without its widgets: the columns and colours of the passage grid
// and of the terminal list, the photo of a passage and the row deletion.
namespace passagescreen
{

// Colours as TColor values (0x00BBGGRR).
inline constexpr quint32 kStripeGrey = 0x00EBEBEB; // RGB 235, 235, 235
inline constexpr quint32 kWhite = 0x00FFFFFF;
inline constexpr quint32 kBlack = 0x00000000;
inline constexpr quint32 kLime = 0x0000FF00;        // RGB 0, 255, 0
inline constexpr quint32 kRed = 0x000000FF;         // RGB 255, 0, 0
inline constexpr quint32 kLightYellow = 0x0080FFFF; // RGB 255, 255, 128: inactive selection, row indicator

inline constexpr int kGridBuffer = 40; // passage rows read at a time

QString grantedEntry(); // "Giriş İzni Verildi Teşekkürler"
QString connected();    // "Bağlandı"

// The passage grid over ISLEM and the terminal list over BAGLANTI, in display order.
QList<yt::ui::GridColumn> passageColumns();
QList<yt::ui::GridColumn> terminalColumns();

// Every cell of a passage row: grey when SIRAKOD is odd, white otherwise; the text always black.
yt::ui::CellColors passageRowColors(const QVariant& sirakod);
// The terminal list's "Durumu" cell: lime for exactly "Bağlandı", red for anything else (empty included).
yt::ui::CellColors terminalStatusColors(const QVariant& durumu);

// The icon drawn beside a cell of the two grids.
enum class CellIcon { None, Entry, Exit, Granted, Refused, ExitGranted, Connected };
CellIcon passageIcon(const QString& field, const QVariant& value);
CellIcon terminalIcon(const QString& field, const QVariant& value);

// The photo of a passage row: an empty card-holder key keeps the picture of the previous row; otherwise
// the passage screen's rule by the terminal user number.
yt::cardholders::PhotoChoice passagePhoto(const yt::sys::PathMapper& paths, const QVariant& personKey,
                                          const QVariant& terminalUserNumber);
// KART.RESIM of a card holder; empty when there is no row or no picture.
QByteArray storedPicture(yt::db::Transaction& transaction, const QVariant& personKey);

// "Satır Sil": the deletion of one passage row by its key.
void deletePassage(yt::db::Transaction& transaction, const QVariant& sirakod);

} // namespace passagescreen
