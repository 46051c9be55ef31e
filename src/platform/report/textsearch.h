#pragma once

#include "platform/report/preparedreport.h"

#include <optional>

namespace yt::report
{

// Where a text stands in a prepared report.
struct TextHit {
    int page = 0;
    int band = 0;
    int item = 0;
    bool operator==(const TextHit&) const = default;
};

// Finds the next printed text that contains what is searched, in page order, after a previous hit (or from
// the start), without letter case by default. No wrap-around: after the last hit it finds nothing.
std::optional<TextHit> findText(const PreparedReport& report, const QString& text,
                                const std::optional<TextHit>& after = std::nullopt,
                                Qt::CaseSensitivity cs = Qt::CaseInsensitive);

} // namespace yt::report
