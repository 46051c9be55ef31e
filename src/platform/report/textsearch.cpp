/*
 * Scans pages, bands and items in order and returns the first matching text behind the previous
 * hit. A hit stands for a whole item, so a text that contains the search word twice is found once.
 */
#include "platform/report/textsearch.h"

#include <tuple>

namespace yt::report
{

std::optional<TextHit> findText(const PreparedReport& report, const QString& text,
                                const std::optional<TextHit>& after, Qt::CaseSensitivity cs)
{
    if (text.isEmpty())
        return std::nullopt;
    auto isAfter = [&](int p, int b, int i) {
        if (!after)
            return true;
        // Compares page first, then band, then item. The hit itself is not after itself, so
        // repeated calls move on.
        return std::tie(p, b, i) > std::tie(after->page, after->band, after->item);
    };
    for (int p = after ? after->page : 0; p < report.pageCount(); ++p) {
        const auto& bands = report.pages[size_t(p)].bands;
        for (int b = 0; b < int(bands.size()); ++b)
            for (int i = 0; i < int(bands[size_t(b)].items.size()); ++i) {
                const PreparedItem& item = bands[size_t(b)].items[size_t(i)];
                if (item.kind == PreparedItem::Kind::Text && isAfter(p, b, i) && item.text.contains(text, cs))
                    return TextHit{p, b, i};
            }
    }
    return std::nullopt;
}

} // namespace yt::report
