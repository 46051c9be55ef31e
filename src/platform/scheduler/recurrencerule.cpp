/*
 * Reads, checks, writes and expands recurrence rules through libical, and translates between rule
 * text and the editor's choice. RecurrenceRule::parse() is the gate: a rule it accepts is held in
 * Impl, and the other members work from that struct. Expansion goes through Series, which walks a
 * series from its first start on each call, with times passed as plain clock fields. ruleText()
 * builds its text without libical, while choiceOf() has parse() accept a text before it takes the
 * parts itself.
 */
#include "platform/scheduler/recurrencerule.h"

#include "platform/scheduler/schedulerevent.h"

#include <libical/ical.h>

#include <QStringList>

namespace yt::scheduler
{
namespace
{

const QByteArray kPrefix = QByteArrayLiteral("RRULE:");

// Keeps libical from aborting the process on an error, so that parse() can report a bad rule
// through its return value. The static initialiser runs once, on the first call.
void quietErrors()
{
    static const bool done = [] {
        icalerror_set_errors_are_fatal(0);
        return true;
    }();
    Q_UNUSED(done);
}

// Copies clock fields only, so nothing is converted between zones; milliseconds are dropped.
// is_date = 0 keeps midnight a time of day instead of a whole-day date.
icaltimetype toIcal(const QDateTime& moment)
{
    icaltimetype t = icaltime_null_time();
    const QDate date = moment.date();
    const QTime time = moment.time();
    t.year = date.year();
    t.month = date.month();
    t.day = date.day();
    t.hour = time.hour();
    t.minute = time.minute();
    t.second = time.second();
    t.is_date = 0;
    return t;
}

QDateTime fromIcal(const icaltimetype& t)
{
    return wallClock(QDate(t.year, t.month, t.day), QTime(t.hour, t.minute, t.second));
}

// Iterates a rule from its first start; frees the iterator with the object.
class Series
{
public:
    // The iterator is null for a rule libical cannot expand, so callers check valid() before
    // next().
    Series(const icalrecurrencetype& rule, const QDateTime& first)
        : m_it(icalrecur_iterator_new(rule, toIcal(first)))
    {
    }
    ~Series()
    {
        if (m_it)
            icalrecur_iterator_free(m_it);
    }
    // A copy would free the same iterator twice.
    Series(const Series&) = delete;
    Series& operator=(const Series&) = delete;

    bool valid() const { return m_it != nullptr; }
    // The next start; nullopt at the end.
    std::optional<QDateTime> next()
    {
        const icaltimetype t = icalrecur_iterator_next(m_it);
        if (icaltime_is_null_time(t))
            return std::nullopt;
        return fromIcal(t);
    }

private:
    icalrecur_iterator* m_it;
};

const char* const kDays[] = {"MO", "TU", "WE", "TH", "FR", "SA", "SU"}; // Qt::Monday = 1

} // namespace

struct RecurrenceRule::Impl {
    icalrecurrencetype rule;
};

// No move operations are declared, so moving a rule copies it and the source keeps its Impl.
RecurrenceRule::RecurrenceRule(std::unique_ptr<Impl> impl) : d(std::move(impl)) {}
RecurrenceRule::RecurrenceRule(const RecurrenceRule& other) : d(std::make_unique<Impl>(*other.d)) {}
RecurrenceRule& RecurrenceRule::operator=(const RecurrenceRule& other)
{
    *d = *other.d;
    return *this;
}
RecurrenceRule::~RecurrenceRule() = default;

std::optional<RecurrenceRule> RecurrenceRule::parse(const QByteArray& text, QString* error)
{
    quietErrors();
    const auto refuse = [error](const QString& why) -> std::optional<RecurrenceRule> {
        if (error)
            *error = why;
        return std::nullopt;
    };
    const QByteArray trimmed = text.trimmed();
    if (!trimmed.startsWith(kPrefix))
        return refuse(QStringLiteral("Tekrar bilgisi bir tekrar kuralı (RRULE) değil."));
    const QByteArray body = trimmed.mid(kPrefix.size());
    // A zero byte inside the text would end the C string handed to libical early and leave the
    // rest unread; it is refused here with the other control characters and everything outside
    // ASCII.
    for (const char c : body)
        if (uchar(c) < 0x20 || uchar(c) > 0x7e)
            return refuse(QStringLiteral("Tekrar kuralında geçersiz karakter var."));
    // icalerrno keeps its value until cleared, so an earlier failure would otherwise be blamed on
    // this rule.
    icalerror_clear_errno();
    const icalrecurrencetype rule = icalrecurrencetype_from_string(body.constData());
    if (rule.freq == ICAL_NO_RECURRENCE || icalerrno != ICAL_NO_ERROR) {
        icalerror_clear_errno();
        return refuse(QStringLiteral("Tekrar kuralı okunamadı: %1").arg(QString::fromLatin1(body)));
    }
    if (rule.interval < 1)
        return refuse(QStringLiteral("Tekrar aralığı 1 ya da daha büyük olmalı."));
    // A rule can be readable and still have no iterator. The trial start, a Monday at 09:00, only
    // serves to create one; no occurrence is asked for.
    if (!Series(rule, wallClock(QDate(2000, 1, 3), QTime(9, 0))).valid()) {
        icalerror_clear_errno();
        return refuse(QStringLiteral("Tekrar kuralı uygulanamıyor: %1").arg(QString::fromLatin1(body)));
    }
    auto impl = std::make_unique<Impl>();
    impl->rule = rule;
    return RecurrenceRule(std::move(impl));
}

QByteArray RecurrenceRule::text() const
{
    // The libical writer takes a non-const pointer, hence the copy, and returns a buffer the
    // caller must free.
    icalrecurrencetype copy = d->rule;
    char* written = icalrecurrencetype_as_string_r(&copy);
    QByteArray out = kPrefix + QByteArray(written ? written : "");
    if (written)
        icalmemory_free_buffer(written);
    return out;
}

bool RecurrenceRule::isEndless() const
{
    return d->rule.count == 0 && icaltime_is_null_time(d->rule.until);
}

QList<SeriesStart> RecurrenceRule::starts(const QDateTime& first, const QDateTime& from, const QDateTime& to,
                                          int limit) const
{
    QList<SeriesStart> out;
    if (!first.isValid() || first >= to)
        return out;
    Series series(d->rule, first);
    if (!series.valid())
        return out;
    // Counting begins at `first` even when `from` is much later, because the index is the place in
    // the whole series. A daily series from 1 March, asked for 4 March up to 6 March, passes over
    // indexes 0 to 2, returns 3 and 4, and stops at 5.
    for (int index = 0; index < limit; ++index) {
        const std::optional<QDateTime> start = series.next();
        if (!start || *start >= to)
            break;
        if (*start >= from)
            out.append({index, *start});
    }
    return out;
}

std::optional<QDateTime> RecurrenceRule::lastStart(const QDateTime& first, int limit) const
{
    if (isEndless() || !first.isValid())
        return std::nullopt;
    Series series(d->rule, first);
    if (!series.valid())
        return std::nullopt;
    std::optional<QDateTime> last;
    for (int index = 0; index < limit; ++index) {
        const std::optional<QDateTime> start = series.next();
        // Only a null from next() proves that the series has ended; running out of `limit` gives
        // nullopt instead of a date that may not be the last.
        if (!start)
            return last;
        last = start;
    }
    return std::nullopt;
}

QByteArray ruleText(const RecurrenceChoice& choice)
{
    static const char* const kFrequencies[] = {"DAILY", "WEEKLY", "MONTHLY", "YEARLY"};
    // The enum value is the index, so this table, the names in choiceOf() and Frequency must keep
    // the same order.
    QByteArray text = kPrefix + "FREQ=" + kFrequencies[int(choice.frequency)];
    text += ";INTERVAL=" + QByteArray::number(qMax(1, choice.interval));
    if (choice.frequency == RecurrenceChoice::Frequency::Weekly && !choice.weekDays.isEmpty()) {
        QByteArrayList days;
        // Going through the week in order sorts the days and drops duplicates: {4, 1, 4} becomes
        // BYDAY=MO,TH.
        for (int day = Qt::Monday; day <= Qt::Sunday; ++day)
            if (choice.weekDays.contains(day))
                days << kDays[day - 1];
        text += ";BYDAY=" + days.join(',');
    }
    // The end of the day is written for UNTIL so that a start at 15:00 on the last date still
    // belongs to the series. A ByDate choice without a valid date gets no end part.
    if (choice.end == RecurrenceChoice::End::AfterCount)
        text += ";COUNT=" + QByteArray::number(qMax(1, choice.count));
    else if (choice.end == RecurrenceChoice::End::ByDate && choice.until.isValid())
        text += ";UNTIL=" + choice.until.toString(QStringLiteral("yyyyMMdd")).toLatin1() + "T235959";
    return text;
}

std::optional<RecurrenceChoice> choiceOf(const QByteArray& text)
{
    const QByteArray trimmed = text.trimmed();
    if (!trimmed.startsWith(kPrefix) || !RecurrenceRule::parse(trimmed))
        return std::nullopt;
    RecurrenceChoice choice;
    bool frequencySeen = false;
    for (const QByteArray& part : trimmed.mid(kPrefix.size()).split(';')) {
        const int eq = part.indexOf('=');
        // An empty part, as a trailing semicolon leaves, has no '=' and also makes the rule
        // text-only.
        if (eq < 0)
            return std::nullopt;
        const QByteArray key = part.left(eq).toUpper();
        const QByteArray value = part.mid(eq + 1).toUpper();
        if (key == "FREQ") {
            static const QList<QByteArray> names{"DAILY", "WEEKLY", "MONTHLY", "YEARLY"};
            const int at = names.indexOf(value);
            if (at < 0)
                return std::nullopt;
            choice.frequency = RecurrenceChoice::Frequency(at);
            frequencySeen = true;
        } else if (key == "INTERVAL") {
            choice.interval = value.toInt();
        } else if (key == "BYDAY") {
            for (const QByteArray& day : value.split(',')) {
                int found = 0;
                for (int i = 0; i < 7; ++i)
                    if (day == kDays[i])
                        found = i + 1;
                // Days with an ordinal, such as 2MO or -1FR, match no plain name and cannot be
                // shown in the editor.
                if (!found)
                    return std::nullopt;
                choice.weekDays << found;
            }
        } else if (key == "COUNT") {
            choice.end = RecurrenceChoice::End::AfterCount;
            choice.count = value.toInt();
        } else if (key == "UNTIL") {
            choice.end = RecurrenceChoice::End::ByDate;
            // Only the date is kept: 20240630T235959 becomes 30 June 2024, which ruleText() writes
            // back as the same value.
            choice.until = QDate::fromString(QString::fromLatin1(value.left(8)), QStringLiteral("yyyyMMdd"));
            if (!choice.until.isValid())
                return std::nullopt;
        } else if (key != "WKST") {
            return std::nullopt;
        }
    }
    // Checked after the loop because the parts may come in any order, BYDAY before FREQ included.
    if (!frequencySeen ||
        (!choice.weekDays.isEmpty() && choice.frequency != RecurrenceChoice::Frequency::Weekly))
        return std::nullopt;
    return choice;
}

} // namespace yt::scheduler
