#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

namespace yt::scheduler
{

// One start of a pattern's series: its place from 0 and its date and time.
struct SeriesStart {
    int index = 0;
    QDateTime start;
    bool operator==(const SeriesStart&) const = default;
};

// A recurrence rule in iCalendar form, stored as the text "RRULE:FREQ=...;..." and read and expanded
// by libical. Times are local and carry no time zone.
class RecurrenceRule
{
public:
    // The rule of a stored text; nullopt when the text is not an RRULE or the rule is refused, with
    // the reason in *error. Text of another kind (an older program's binary data) is refused too.
    static std::optional<RecurrenceRule> parse(const QByteArray& text, QString* error = nullptr);

    RecurrenceRule(const RecurrenceRule& other);
    RecurrenceRule& operator=(const RecurrenceRule& other);
    ~RecurrenceRule();

    // The text to store: "RRULE:" and the rule as libical writes it.
    QByteArray text() const;
    bool isEndless() const;

    // The starts of the series whose first start is `first`, from index 0, for every start at or
    // after `from` and before `to`. At most `limit` starts are looked at from the first one on.
    QList<SeriesStart> starts(const QDateTime& first, const QDateTime& from, const QDateTime& to,
                              int limit = kSeriesLimit) const;
    // The last start of a series that ends (COUNT or UNTIL); nullopt when it is endless or longer
    // than the limit.
    std::optional<QDateTime> lastStart(const QDateTime& first, int limit = kSeriesLimit) const;

    // The longest series that is expanded: far beyond any appointment book, and it keeps a rule such
    // as FREQ=SECONDLY from running without end.
    static constexpr int kSeriesLimit = 20000;

private:
    struct Impl;
    explicit RecurrenceRule(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> d;
};

// What the event editor offers: a frequency with its interval, week days, and how the series ends.
struct RecurrenceChoice {
    enum class Frequency { Daily, Weekly, Monthly, Yearly };
    enum class End { Never, AfterCount, ByDate };
    Frequency frequency = Frequency::Weekly;
    int interval = 1;
    QList<int> weekDays; // Qt::DayOfWeek values, for a weekly series; empty: the start's day
    End end = End::Never;
    int count = 10;
    QDate until;
};

// The rule text of a choice ("RRULE:FREQ=WEEKLY;INTERVAL=1;BYDAY=MO,TH;COUNT=10").
QByteArray ruleText(const RecurrenceChoice& choice);
// The choice a rule text stands for, when it is one the editor can show; nullopt for other rules
// (they are kept and edited as text).
std::optional<RecurrenceChoice> choiceOf(const QByteArray& text);

} // namespace yt::scheduler
