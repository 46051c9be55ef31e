#include "platform/report/bandlayout.h"

#include "platform/report/textlines.h"

#include <algorithm>
#include <numeric>

namespace yt::report
{

namespace
{

constexpr double kEpsilon = 1e-6; // mm

// Lets items[i] grow by grown[i] (mm): every item whose top lies at or below the bottom of a grown one
// moves down by as much as that one pushes, the stretching ones keep their distance to the band's
// bottom, and the band grows by the largest push.
void pushDown(LaidBand& laid, const std::vector<double>& grown)
{
    const size_t n = laid.items.size();
    std::vector<size_t> order(n);
    std::iota(order.begin(), order.end(), size_t(0));
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        return laid.items[a].item.rect.top() < laid.items[b].item.rect.top();
    });
    struct Push {
        double bottom; // the grown item's bottom before it grew
        double by;     // how far what lies below it moves
    };
    std::vector<Push> pushes;
    std::vector<double> shift(n, 0.0);
    for (size_t i : order) {
        const QRectF& r = laid.items[i].item.rect;
        for (const Push& push : pushes)
            if (push.bottom <= r.top() + kEpsilon)
                shift[i] = std::max(shift[i], push.by);
        if (grown[i] > kEpsilon)
            pushes.push_back({r.bottom(), shift[i] + grown[i]});
    }
    double extra = 0;
    for (const Push& push : pushes)
        extra = std::max(extra, push.by);
    if (extra <= kEpsilon)
        return;
    for (size_t i = 0; i < n; ++i) {
        LaidItem& item = laid.items[i];
        QRectF& r = item.item.rect;
        const double gapBelow = laid.height - r.bottom();
        r.translate(0, shift[i]);
        r.setHeight(r.height() + grown[i]);
        if (item.stretch)
            r.setBottom(std::max(r.bottom(), laid.height + extra - gapBelow));
    }
    laid.height += extra;
}

// The room a memo's lines take when it grows: its lines and the inset above and below them.
double grownHeight(const TextLines& lines)
{
    return lines.height() + 2 * kTextInset;
}

bool isText(const LaidItem& item)
{
    return item.item.kind == PreparedItem::Kind::Text;
}

} // namespace

void growBand(const Band& band, LaidBand& laid, FontCache& fonts)
{
    laid.height = band.height;
    std::vector<double> grown(laid.items.size(), 0.0);
    for (size_t i = 0; i < laid.items.size(); ++i) {
        const PreparedItem& item = laid.items[i].item;
        if (!band.objects[i].grow || item.text.isEmpty())
            continue;
        FontCache::Font& font = fonts.of(item.font);
        if (!item.text.contains(u'\n') && font.fitsLine(item.text, item.rect.width()) &&
            item.rect.height() >= font.lineHeight() + 2 * kTextInset)
            continue; // the common case, one line that fits, without breaking the text into lines
        const TextLines lines(item.text, item.font, item.rect.width(), true);
        grown[i] = std::max(0.0, grownHeight(lines) - item.rect.height());
    }
    pushDown(laid, grown);
}

std::optional<LaidBand> splitBand(LaidBand& laid, double room)
{
    // The cut moves up above every item that cannot be split across it.
    double cut = room;
    for (bool moved = true; moved && cut > kEpsilon;) {
        moved = false;
        for (const LaidItem& item : laid.items) {
            const QRectF& r = item.item.rect;
            if (r.top() >= cut - kEpsilon || r.bottom() <= cut + kEpsilon)
                continue;
            bool splits = false;
            if (isText(item)) {
                const TextLines lines(item.item.text, item.item.font, r.width(), item.item.wordWrap);
                const int above = lines.linesWithin(cut - r.top());
                splits = above >= 1 && above < lines.count();
            }
            if (!splits) {
                cut = r.top();
                moved = true;
            }
        }
    }
    if (cut <= kEpsilon)
        return std::nullopt;

    LaidBand rest;
    rest.type = laid.type;
    rest.row = laid.row;
    rest.height = laid.height - cut;
    std::vector<LaidItem> kept;
    std::vector<double> grown;
    for (LaidItem& item : laid.items) {
        QRectF& r = item.item.rect;
        if (r.bottom() <= cut + kEpsilon) {
            kept.push_back(std::move(item));
            continue;
        }
        if (r.top() >= cut - kEpsilon) {
            r.translate(0, -cut);
            rest.items.push_back(std::move(item));
            grown.push_back(0);
            continue;
        }
        // A text across the cut: the lines that fit stay, the others continue from the top below it.
        const TextLines lines(item.item.text, item.item.font, r.width(), item.item.wordWrap);
        const int above = lines.linesWithin(cut - r.top());
        LaidItem below = item;
        below.pending.reset();
        below.item.value = QVariant();
        below.item.text = lines.text(above, lines.count());
        below.item.alignment = (item.item.alignment & Qt::AlignHorizontal_Mask) | Qt::AlignTop;
        below.item.rect = QRectF(r.left(), 0, r.width(), r.bottom() - cut);
        const TextLines belowLines(below.item.text, below.item.font, r.width(), below.item.wordWrap);
        grown.push_back(std::max(0.0, belowLines.height() - below.item.rect.height()));
        rest.items.push_back(std::move(below));

        item.pending.reset();
        item.item.value = QVariant();
        item.item.text = lines.text(0, above);
        item.item.alignment = (item.item.alignment & Qt::AlignHorizontal_Mask) | Qt::AlignTop;
        r.setBottom(cut);
        kept.push_back(std::move(item));
    }
    laid.items = std::move(kept);
    laid.height = cut;
    pushDown(rest, grown);
    return rest;
}

} // namespace yt::report
