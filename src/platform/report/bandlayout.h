#pragma once

#include "platform/report/preparedreport.h"
#include "platform/report/reporttemplate.h"
#include "platform/report/textlines.h"

#include <optional>
#include <vector>

namespace yt::report
{

// A text that prints the report's page count, which is known only once the last page is laid out: the
// values of its other parts are kept until then.
struct PendingText {
    const ReportObject* object = nullptr;
    int pageNumber = 0;                         // PAGE# where it printed
    std::vector<std::optional<QString>> values; // per part of the memo; empty while it waits
    // Where it stands once placed: page (from the report's first), band and item.
    int page = -1;
    int band = -1;
    int item = -1;
};

struct LaidItem {
    PreparedItem item;
    bool stretch = false;
    std::optional<PendingText> pending;
};

// One band laid out before it is placed on a page: its items with their rects in mm from the band's
// top left, and the height it takes.
struct LaidBand {
    BandType type = BandType::MasterData;
    int row = -1;
    double height = 0;
    std::vector<LaidItem> items;
};

// Grows the band's memos that grow to hold their lines, moves what lies below them down by as much,
// stretches the memos that keep to the band's bottom, and sets the band's height. items[i] is
// band.objects[i], laid out at its designed rect.
void growBand(const Band& band, LaidBand& laid, FontCache& fonts);

// Splits a band that does not fit at `room` (mm from its top): what lies above the cut stays in `laid`,
// the rest is returned with its tops from 0. A text across the cut is split between its lines; a
// picture, or a text of which no line fits above the cut, moves whole below it, and the cut moves up
// to its top. Returns nothing, and leaves `laid` as it was, when nothing fits above the cut.
std::optional<LaidBand> splitBand(LaidBand& laid, double room);

} // namespace yt::report
