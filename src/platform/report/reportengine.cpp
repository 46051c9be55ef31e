/*
 * Lays out a report template over its data sources into prepared pages, in small steps, so that
 * finished pages can be taken while later ones are still to come. ReportLayout drives a Run: its
 * constructor checks the template and starts the first page, then repeated steps print headers,
 * records and footers until the summary ends the report. A band is rendered with the values of the
 * moment, moved or split at a page break, and then fixed on the page. Texts with the total page
 * count keep a gap that is filled after the last page. ReportEngine does it all in one call.
 */
#include "platform/report/reportengine.h"

#include "platform/report/bandlayout.h"
#include "platform/report/reporterror.h"
#include "platform/report/textlines.h"
#include "platform/report/values.h"
#include "platform/sys/clock.h"
#include "platform/sys/decimal.h"
#include "platform/ui/displayformat.h"

#include <QFile>
#include <QHash>
#include <QSet>

#include <algorithm>
#include <limits>

namespace yt::report
{

namespace
{

// Values that QVariant cannot order against each other count as not less, so such a value leaves
// the current minimum or maximum in place.
bool lessThan(const QVariant& a, const QVariant& b)
{
    return QVariant::compare(a, b) == QPartialOrdering::Less;
}

// Where an aggregate adds up: a group level, the page, or the whole report.
enum class Scope { Group, Page, Report };

// The running state of one aggregate node of the template. printRecord() feeds it once per record
// it adds up, and aggregateValue() reads it as it stands at that moment, so the printed figure
// depends on when the band is rendered.
struct Accumulator {
    const ExprNode* node = nullptr;
    Scope scope = Scope::Report;
    int level = 0;
    int section = -1;        // the master data band whose records it adds up; -1: those of `reads`
    std::vector<bool> reads; // by section, when section is -1

    // `recordSection` is the index of the section whose record is being printed. `reads` must have
    // an entry per section when `section` is -1; accumulatorFor() sees to that.
    bool addsUp(int recordSection) const
    {
        return section < 0 ? reads[size_t(recordSection)] : section == recordSection;
    }
    yt::sys::Decimal sum; // exact: a column of amounts adds up to what its values say
    qint64 seconds = 0;
    bool onlyTimes = true;
    int count = 0;
    QVariant min;
    QVariant max;

    void reset()
    {
        sum = yt::sys::Decimal();
        seconds = 0;
        onlyTimes = true;
        count = 0;
        min = max = QVariant();
    }

    // Takes the value of one record. Numbers go to `sum` and times to `seconds`, while both can
    // move `min`, `max` and `count`.
    void add(const QVariant& v)
    {
        // COUNT without an argument counts records, so it must come before the test that skips
        // empty values.
        if (node->name == QLatin1String("COUNT") && node->args.empty()) {
            ++count;
            return;
        }
        // Empty values are left out of the count as well as the sum: for 10, an empty value and
        // 20, AVG is 30 / 2 = 15 and COUNT of the field is 2.
        if (v.isNull() || (v.typeId() == QMetaType::QString && v.toString().isEmpty()))
            return;
        ++count;
        if (v.typeId() == QMetaType::QTime)
            seconds += QTime(0, 0).secsTo(v.toTime());
        else
            onlyTimes = false;
        // A value that Decimal cannot represent adds zero but has already been counted.
        if (v.typeId() != QMetaType::QTime)
            sum += yt::sys::Decimal::fromDouble(toNumber(v)).value_or(yt::sys::Decimal());
        if (!min.isValid() || lessThan(v, min))
            min = v;
        if (!max.isValid() || lessThan(max, v))
            max = v;
    }

    // With nothing added, COUNT and SUM give 0, while AVG, MIN and MAX give an empty value.
    QVariant result() const
    {
        const QString& f = node->name;
        if (f == QLatin1String("COUNT"))
            return count;
        if (f == QLatin1String("MIN"))
            return min;
        if (f == QLatin1String("MAX"))
            return max;
        // `onlyTimes` is also true right after a reset, hence the test of `count`.
        if (count > 0 && onlyTimes) { // a sum of times of day is a duration
            const qint64 total = f == QLatin1String("AVG") ? seconds / count : seconds;
            // QTime ends before 24 hours, so a longer total becomes text: three times 08:30 are
            // 91800 seconds, which gives 25:30:00.
            if (total < 24 * 3600)
                return QTime(0, 0).addSecs(int(total));
            return QStringLiteral("%1:%2:%3")
                .arg(total / 3600)
                .arg(total / 60 % 60, 2, 10, QLatin1Char('0'))
                .arg(total % 60, 2, 10, QLatin1Char('0'));
        }
        if (f == QLatin1String("AVG"))
            return count > 0 ? QVariant(sum.toDouble() / count) : QVariant();
        return sum.toDouble();
    }
};

// What a page-count text reads once the report has ended: its own page and the page count.
class PageCountContext : public EvalContext
{
public:
    PageCountContext(int page, int pages, const QDateTime& now) : m_page(page), m_pages(pages), m_now(now) {}

    // Fields and aggregates have no value here. checkPageCount() has already refused them in an
    // expression that reads the page count.
    QVariant fieldValue(const ExprNode&) const override { return {}; }
    QVariant aggregateValue(const ExprNode&) const override { return {}; }
    // The date and time are those of the whole run, so a text filled in at the end agrees with the
    // ones printed earlier.
    QVariant systemValue(const ExprNode& system) const override
    {
        const QString& n = system.name;
        if (n == QLatin1String("PAGE#"))
            return m_page;
        if (n == QLatin1String("TOTALPAGES#"))
            return m_pages;
        if (n == QLatin1String("DATE"))
            return m_now.date();
        if (n == QLatin1String("TIME"))
            return m_now.time();
        return {};
    }

private:
    int m_page;
    int m_pages;
    QDateTime m_now;
};

bool readsPageCount(const ExprNode& root)
{
    bool found = false;
    visitNodes(root, [&](const ExprNode& node) {
        found = found || (node.kind == ExprNode::Kind::System && node.name == QLatin1String("TOTALPAGES#"));
    });
    return found;
}

// A master data band with the bands that belong to it, and how far it has printed.
struct Section {
    // Points into the template's bands, as the band lists below do, so those bands must stay where
    // they are during the run.
    const Band* master = nullptr;
    DataSource* source = nullptr;
    std::vector<const Band*> masterHeaders, masterFooters, groupHeaders;
    std::vector<std::vector<const Band*>> groupFooters; // by group level
    std::vector<QString> groupKeys; // the group conditions' values of the last record printed
    QStringList snapshotFields;
    QHash<QString, QVariant> snapshot; // the last record printed
    int printed = 0;                   // records printed
    // The number of group levels, from the outermost, whose headers a new page may repeat. It is
    // lowered while a level's own header or footer prints, so that a page break there does not
    // repeat that level.
    int openGroups = 0;
    bool started = false;
    bool inData = false;    // between its headers and its footers: a new page repeats its headers
    bool inFooters = false; // its fields read the last record printed
    bool done = false;      // printed to its end: its fields read the last record printed

    // By the time footers print, the source already stands on the next record or past its end, so
    // their fields must come from the snapshot. A section that printed nothing has no snapshot and
    // reads its source.
    bool readsSnapshot() const { return printed > 0 && (inFooters || done); }
};

// Holds the state of one layout and answers the expressions' questions about fields, aggregates
// and system values from it. Because rendering reads this state directly, the order in which the
// methods change it decides what the bands print.
class Run : public EvalContext
{
public:
    Run(const ReportTemplate& report, const SourceRegistry& sources, const QDateTime& now)
        : m_report(report), m_sources(sources), m_now(now)
    {
    }

    // Checks the template against the sources and starts the first page (nothing at all when every
    // master dataset is empty and the template prints nothing then). Throws ReportError.
    void begin()
    {
        // The order matters: validate() looks up sections and group levels that classifyBands()
        // sets up, and startPage() already evaluates expressions that validate() has bound.
        classifyBands();
        validate();
        m_result.title = m_report.title;
        bool hasRows = false;
        // first() stands on the left of || so that it runs for each section; the other way round,
        // the sources after the first one with rows would not be positioned.
        for (Section& section : m_sections)
            hasRows = section.source->first() || hasRows;
        if (!m_sections.empty() && !hasRows && !m_report.printIfEmpty) {
            m_finished = true;
            return;
        }
        m_record = m_sections.empty() ? 0 : 1;
        startPage();
    }

    // Prints the next part of the report: a master band's headers, one record, its footers, or the end.
    void step()
    {
        if (m_finished)
            return;
        // Also reached by the first step of a report without master data, which then has just its
        // titles, page bands and summary.
        if (m_current >= m_sections.size()) {
            finishReport();
            return;
        }
        Section& section = m_sections[m_current];
        // An empty section takes two steps: startSection() marks it done without printing, and the
        // next step goes to endSection(), which prints no footers and moves on.
        if (!section.started)
            startSection(section);
        else if (!section.done && !section.source->atEnd())
            printRecord(section);
        else {
            endSection(section);
            ++m_current;
        }
    }

    bool finished() const { return m_finished; }
    // Pages no band will be added to any more.
    int completePages() const { return m_finished ? m_pageNumber : m_pageNumber - 1; }
    const QString& title() const { return m_result.title; }

    // The complete pages not taken yet.
    std::vector<PreparedPage> takeCompletePages()
    {
        // With five pages laid out and none taken, four are handed over and the fifth stays, since
        // bands are still being put on it. Counting the four in m_takenPages keeps page indexes
        // valid for the whole report.
        std::vector<PreparedPage> pages;
        const int keep = m_finished ? 0 : 1; // the page being laid out stays
        const auto end = m_result.pages.end() - std::min<ptrdiff_t>(keep, ptrdiff_t(m_result.pages.size()));
        std::move(m_result.pages.begin(), end, std::back_inserter(pages));
        m_result.pages.erase(m_result.pages.begin(), end);
        m_takenPages += int(pages.size());
        return pages;
    }

    // Fills the page count into pages that left before it was known. `pages` must start with the
    // report's first page and have no holes, because the texts are found by their index in the
    // whole report. Does nothing until the layout has finished; a second call rebuilds the same
    // texts.
    void completeTakenPages(std::vector<PreparedPage>& pages) const
    {
        if (!m_finished)
            return;
        // Pages taken after the end were already filled by finishReport(), so they are passed
        // over.
        for (const PendingText& text : m_pageCountTexts)
            if (text.page < m_takenBeforeEnd && text.page < int(pages.size()))
                fill(text, pages[size_t(text.page)]);
    }

    // Chooses between the snapshot and the live source by the section found in bind(). The
    // snapshot's keys are lower-case names, so the lookup must use lower case too.
    QVariant fieldValue(const ExprNode& field) const override
    {
        const int section = m_fieldSection.value(&field, -1);
        if (section >= 0 && m_sections[size_t(section)].readsSnapshot())
            return m_sections[size_t(section)].snapshot.value(field.name.toLower());
        DataSource* source = m_bound.value(&field);
        return source ? source->value(field.name) : QVariant();
    }

    QVariant systemValue(const ExprNode& system) const override
    {
        const QString& n = system.name;
        if (n == QLatin1String("DATE"))
            return m_now.date();
        if (n == QLatin1String("TIME"))
            return m_now.time();
        if (n == QLatin1String("PAGE#"))
            return m_pageNumber;
        if (n == QLatin1String("CURRENT#"))
            return m_record;
        if (n == QLatin1String("LINE#"))
            return m_line;
        return {}; // TOTALPAGES#: filled in at the end
    }

    QVariant aggregateValue(const ExprNode& aggregate) const override
    {
        const auto it = m_accumulators.find(&aggregate);
        return it == m_accumulators.end() ? QVariant() : it->result();
    }

private:
    void classifyBands()
    {
        // The sections are created in a pass of their own, because the next loop takes pointers
        // into m_sections and that vector must not grow any more. Section numbers in the bands are
        // indexes in this order.
        for (const Band& band : m_report.bands)
            if (band.type == BandType::MasterData) {
                Section section;
                section.master = &band;
                m_sections.push_back(section);
            }
        for (const Band& band : m_report.bands) {
            // Master headers, master footers and group headers need a section number of 0 or more;
            // the pointer is used unchecked in those cases.
            Section* section = band.section >= 0 ? &m_sections[size_t(band.section)] : nullptr;
            switch (band.type) {
            case BandType::ReportTitle:
                m_titles.push_back(&band);
                break;
            case BandType::PageHeader:
                m_pageHeaders.push_back(&band);
                break;
            case BandType::MasterHeader:
                section->masterHeaders.push_back(&band);
                break;
            case BandType::GroupHeader:
                section->groupHeaders.push_back(&band);
                break;
            case BandType::MasterFooter:
                section->masterFooters.push_back(&band);
                break;
            case BandType::Summary:
                m_summaries.push_back(&band);
                break;
            case BandType::PageFooter:
                m_pageFooters.push_back(&band);
                m_pageFooterHeight += band.height;
                break;
            case BandType::MasterData:
            case BandType::GroupFooter:
                break;
            }
        }
        for (Section& section : m_sections)
            section.groupFooters.resize(section.groupHeaders.size());
        // Group footers wait until the group headers are known, since a footer finds its level by
        // the name of its header.
        for (const Band& band : m_report.bands)
            if (band.type == BandType::GroupFooter) {
                Section& section = m_sections[size_t(band.section)];
                section.groupFooters[size_t(levelOf(section, band.group))].push_back(&band);
            }
    }

    // Level 0 is the outermost group. Names are compared without regard to case, and a name that
    // matches no header gives level 0.
    static int levelOf(const Section& section, const QString& groupName)
    {
        for (size_t i = 0; i < section.groupHeaders.size(); ++i)
            if (section.groupHeaders[i]->name.compare(groupName, Qt::CaseInsensitive) == 0)
                return int(i);
        return 0;
    }

    [[noreturn]] void fail(const QString& object, SourceLocation at, const QString& message) const
    {
        throw ReportError(m_report.describe(object, at, message));
    }

    // When several sections print the same source, the first one is returned.
    int sectionOf(const DataSource* source) const
    {
        for (size_t i = 0; i < m_sections.size(); ++i)
            if (m_sections[i].source == source)
                return int(i);
        return -1;
    }

    // Resolves the fields and aggregates of one expression ahead of printing, so an unknown source
    // or field is reported with its place in the template before a page is started. Results are
    // stored by node address, so the expression trees must not be rebuilt while the run lives.
    void bind(const ExprNode& root, const QString& object, const std::function<SourceLocation(int)>& locate,
              const Band& band)
    {
        // Accumulators are made after the walk, because accumulatorFor() asks for the sections of
        // the fields inside the aggregate and these are entered during it.
        std::vector<const ExprNode*> aggregates;
        visitNodes(root, [&](const ExprNode& node) {
            if (node.kind == ExprNode::Kind::Field) {
                DataSource* source = m_sources.find(node.source);
                if (!source)
                    fail(object, locate(node.offset),
                         QStringLiteral("veri kaynağı bulunamadı: %1").arg(node.source));
                if (!source->hasField(node.name))
                    fail(object, locate(node.offset),
                         QStringLiteral("bilinmeyen alan %1.\"%2\"").arg(node.source, node.name));
                m_bound.insert(&node, source);
                // A band of a master data band reads its own records, even where two print one source.
                const bool own = band.section >= 0 && m_sections[size_t(band.section)].source == source;
                const int section = own ? band.section : sectionOf(source);
                if (section >= 0) {
                    m_fieldSection.insert(&node, section);
                    // Fields of master sources are noted here so that printRecord() copies just
                    // what the template reads into the snapshot.
                    QStringList& fields = m_sections[size_t(section)].snapshotFields;
                    if (!fields.contains(node.name.toLower()))
                        fields << node.name.toLower();
                }
            } else if (node.kind == ExprNode::Kind::Aggregate) {
                aggregates.push_back(&node);
            }
        });
        for (const ExprNode* node : aggregates)
            m_accumulators.insert(node, accumulatorFor(*node, band));
    }

    // An aggregate in a band of a master data band adds up that band's records; one in the title, the
    // page bands or the summary those of the master bands whose fields it reads (all when it reads none).
    Accumulator accumulatorFor(const ExprNode& node, const Band& band) const
    {
        Accumulator acc;
        acc.node = &node;
        // A group footer or another band of a section takes its section from the band. The scope
        // stays Report unless set below, so an aggregate in a data band is a running total over
        // its section.
        acc.section = band.section;
        if (band.type == BandType::GroupFooter) {
            acc.scope = Scope::Group;
            acc.level = levelOf(m_sections[size_t(band.section)], band.group);
        } else if (band.type == BandType::PageFooter || band.type == BandType::PageHeader) {
            acc.scope = Scope::Page;
        }
        if (acc.section < 0) {
            acc.reads.assign(m_sections.size(), false);
            bool any = false;
            visitNodes(node, [&](const ExprNode& n) {
                const int section = m_fieldSection.value(&n, -1);
                if (section >= 0) {
                    acc.reads[size_t(section)] = true;
                    any = true;
                }
            });
            // A COUNT without an argument in the summary, over sections of three and two records,
            // gives 5.
            if (!any)
                acc.reads.assign(m_sections.size(), true);
        }
        return acc;
    }

    void validate()
    {
        // The sources of all sections must be known before any expression is bound, because bind()
        // compares a field's source with them.
        for (Section& section : m_sections) {
            const Band& master = *section.master;
            section.source = m_sources.find(master.dataset);
            if (!section.source)
                fail(master.name.isEmpty() ? QStringLiteral("masterdata") : master.name, master.location,
                     QStringLiteral("veri kaynağı bulunamadı: %1").arg(master.dataset));
        }
        for (const Band& band : m_report.bands) {
            if (band.conditionExpression) {
                const SourceLocation base = band.conditionLocation;
                // The expression's offsets start after an opening bracket, while the location is
                // that of the whole condition. With the bracket at column 10, offset 0 is reported
                // at column 11.
                const int shift = band.condition.startsWith(u'[') ? 1 : 0;
                auto locate = [&](int offset) {
                    return SourceLocation{base.line, base.column + shift + offset};
                };
                refusePageCount(*band.conditionExpression, band.name, locate);
                bind(*band.conditionExpression, band.name, locate, band);
            }
            for (const ReportObject& object : band.objects) {
                if (object.kind == ReportObject::Kind::Picture) {
                    if (object.sourceExpression) {
                        const int shift = object.source.startsWith(u'[') ? 1 : 0;
                        auto locate = [&](int offset) { return object.locate(offset + shift); };
                        refusePageCount(*object.sourceExpression, object.name, locate);
                        bind(*object.sourceExpression, object.name, locate, band);
                    }
                    continue;
                }
                for (const CompiledText::Part& part : object.compiled.parts()) {
                    if (!part.expression)
                        continue;
                    auto locate = [&](int offset) { return object.locate(part.offset + offset); };
                    if (readsPageCount(*part.expression)) {
                        checkPageCount(*part.expression, object.name, locate);
                        // Remembered so that render() leaves this part open instead of evaluating
                        // it without a page count.
                        m_pageCountParts.insert(part.expression.get());
                    }
                    bind(*part.expression, object.name, locate, band);
                }
            }
        }
    }

    // The page count is known at the end only: an expression that prints it may read nothing that
    // changes from record to record.
    void checkPageCount(const ExprNode& root, const QString& object,
                        const std::function<SourceLocation(int)>& locate) const
    {
        // PAGE#, DATE and TIME are allowed beside the count: the page number is kept with the
        // waiting text, and the other two are the same throughout the run.
        visitNodes(root, [&](const ExprNode& node) {
            const bool varies =
                node.kind == ExprNode::Kind::Field || node.kind == ExprNode::Kind::Aggregate ||
                (node.kind == ExprNode::Kind::System &&
                 (node.name == QLatin1String("CURRENT#") || node.name == QLatin1String("LINE#")));
            if (varies)
                fail(object, locate(node.offset),
                     QStringLiteral("TOTALPAGES# bir alanla, bir toplamla, CURRENT# ya da LINE# ile aynı "
                                    "ifadede olamaz"));
        });
    }

    // Conditions and picture sources are needed while the layout is still running and have no gap
    // that could be filled later, so the count is refused there.
    void refusePageCount(const ExprNode& root, const QString& object,
                         const std::function<SourceLocation(int)>& locate) const
    {
        visitNodes(root, [&](const ExprNode& node) {
            if (node.kind == ExprNode::Kind::System && node.name == QLatin1String("TOTALPAGES#"))
                fail(object, locate(node.offset),
                     QStringLiteral("TOTALPAGES# yalnızca bir yazının (memo) içinde olabilir"));
        });
    }

    // Numbering restarts with the section. An empty source marks the section done at once, so its
    // headers are not printed.
    void startSection(Section& section)
    {
        section.started = true;
        m_record = 1;
        m_line = 0;
        if (!section.source->first()) {
            section.done = true;
            return;
        }
        for (const Band* header : section.masterHeaders) {
            // A page that has no body yet is already as good as new; breaking there would leave a
            // page with nothing but its page bands.
            if (header->newPage && m_pageHasBody)
                newPage();
            printBand(*header);
        }
        // Set after the headers, so that a page break among them does not repeat them above
        // themselves.
        section.inData = true;
    }

    // Prints one record with the group changes before it. The old groups' footers come first, then
    // the new headers, and only then is the record added up, so a closed group's total does not
    // contain the record that opened the next one.
    void printRecord(Section& section)
    {
        const size_t levels = section.groupHeaders.size();
        std::vector<QString> now(levels);
        for (size_t i = 0; i < levels; ++i)
            now[i] = textOf(evaluate(*section.groupHeaders[i]->conditionExpression, *this));
        // The outermost level whose key changed; that level and the ones inside it close and
        // reopen. From (A, X) to (B, X) it is 0, so the inner group restarts although its key is
        // the same. The value `levels` means no change.
        size_t changed = levels;
        if (section.printed == 0)
            changed = 0;
        else
            for (size_t i = 0; i < levels; ++i)
                if (now[i] != section.groupKeys[i]) {
                    changed = i;
                    break;
                }
        if (section.printed > 0 && changed < levels)
            printFooters(section, changed);
        if (section.master->newPage && section.printed > 0 && m_pageHasBody)
            newPage();
        for (size_t i = changed; i < levels; ++i) {
            const Band& header = *section.groupHeaders[i];
            resetGroup(section, int(i));
            // While header i prints, a page break may repeat headers 0 to i - 1 but not header i
            // itself.
            section.openGroups = int(i);
            if (header.newPage && section.printed > 0 && m_pageHasBody)
                newPage();
            printBand(header);
            m_line = 0;
        }
        section.openGroups = int(levels);
        section.groupKeys = now;
        // Pointer arithmetic: `section` must be an element of m_sections, not a copy.
        const int index = int(&section - m_sections.data());
        // Done before the band prints, so a running total in the data band includes its own
        // record.
        for (auto& acc : m_accumulators)
            if (acc.addsUp(index))
                acc.add(acc.node->args.empty() ? QVariant() : evaluate(*acc.node->args[0], *this));
        ++m_line;
        printBand(*section.master);
        // The snapshot must be taken before next() moves the source, or the footers would read the
        // following record.
        for (const QString& field : std::as_const(section.snapshotFields))
            section.snapshot.insert(field, section.source->value(field));
        ++section.printed;
        section.source->next();
        ++m_record;
    }

    // Closes the remaining groups and prints the master footers.
    void endSection(Section& section)
    {
        if (section.printed > 0) {
            printFooters(section, 0);
            // Cleared between the group footers and the master footers: a page begun by a group
            // footer still repeats the section's headers, one begun by a master footer does not.
            section.inData = false;
            // Set again because printFooters() cleared it.
            section.inFooters = true;
            for (const Band* footer : section.masterFooters)
                printBand(*footer);
            section.inFooters = false;
        }
        section.inData = false;
        section.done = true;
    }

    // Prints the summary and closes the last page, after which m_pageNumber is the total.
    void finishReport()
    {
        for (const Band* band : m_summaries)
            printBand(*band);
        finishPage();
        m_finished = true;
        // Frozen here: pages taken later are filled just below, and this number tells
        // completeTakenPages() which ones were not.
        m_takenBeforeEnd = m_takenPages;
        // Page indexes count from the report's first page. With five of seven pages taken, index 5
        // is the first page still held here.
        for (const PendingText& text : m_pageCountTexts)
            if (text.page >= m_takenPages)
                fill(text, m_result.pages[size_t(text.page - m_takenPages)]);
    }

    // Rebuilds the whole text of an item from its parts, since the gap may be anywhere in it. A
    // page text that kept "2" and a separator becomes "2 / 5" once the missing part evaluates to
    // 5. The item is found by its band and item index, so a page's bands must keep their order.
    void fill(const PendingText& text, PreparedPage& page) const
    {
        const PageCountContext context(text.pageNumber, m_pageNumber, m_now);
        const ReportObject& object = *text.object;
        PreparedItem& item = page.bands[size_t(text.band)].items[size_t(text.item)];
        item.text.clear();
        const auto& parts = object.compiled.parts();
        for (size_t i = 0; i < parts.size(); ++i) {
            if (!parts[i].expression) {
                item.text += parts[i].literal;
            } else if (text.values[i]) {
                item.text += *text.values[i];
            } else {
                const QVariant value = evaluate(*parts[i].expression, context);
                item.text += yt::ui::DisplayFormat::formatValue(value, object.format);
                if (object.compiled.soleExpression() && yt::ui::DisplayFormat::isNumber(value))
                    item.value = value.toDouble();
            }
        }
    }

    // Prints from the innermost level outwards: with three levels and `downTo` 1, levels 2 and 1.
    // The loop tests before it decrements, so the unsigned index also stops correctly at 0.
    void printFooters(Section& section, size_t downTo)
    {
        section.inFooters = true;
        for (size_t i = section.groupHeaders.size(); i-- > downTo;) {
            section.openGroups = int(i);
            for (const Band* footer : section.groupFooters[i])
                printBand(*footer);
        }
        section.inFooters = false;
    }

    // Inner levels restart together with the given one, so a city total does not run on into the
    // next region even when the city has the same name.
    void resetGroup(const Section& section, int level)
    {
        const int index = int(&section - m_sections.data());
        for (auto& acc : m_accumulators)
            if (acc.scope == Scope::Group && acc.section == index && acc.level >= level)
                acc.reset();
    }

    void newPage()
    {
        finishPage();
        startPage();
    }

    // Opens a page and puts on it what stands at its top. The page number is raised before
    // anything is rendered, and the page aggregates are reset after the old page's footers have
    // read them.
    void startPage()
    {
        PreparedPage page;
        page.size = QSizeF(m_report.page.width, m_report.page.height);
        m_result.pages.push_back(std::move(page));
        ++m_pageNumber;
        m_y = m_report.page.margins.top();
        m_pageHasBody = false;
        for (auto& acc : m_accumulators)
            if (acc.scope == Scope::Page)
                acc.reset();
        std::vector<LaidBand> titleLeft;
        if (m_pageNumber == 1) // the report title stands above the first page header
            titleLeft = placeTitles();
        for (const Band* band : m_pageHeaders)
            place(*band);
        // In the middle of a section the headers marked for it are repeated. They go through
        // place(), which does not count as body, so a band too tall for the rest of such a page is
        // split instead of starting yet another page.
        if (m_current < m_sections.size() && m_sections[m_current].inData) {
            const Section& section = m_sections[m_current];
            for (const Band* header : section.masterHeaders)
                if (header->repeatOnNewPage)
                    place(*header);
            for (int i = 0; i < section.openGroups && i < int(section.groupHeaders.size()); ++i)
                if (section.groupHeaders[size_t(i)]->repeatOnNewPage)
                    place(*section.groupHeaders[size_t(i)]);
        }
        // A title taller than the first page goes on at the top of the next.
        for (size_t i = 0; i < titleLeft.size(); ++i) {
            // The call back into startPage() does not place the titles again, since the page
            // number is past 1 by then.
            if (i == 0)
                newPage();
            printLaid(std::move(titleLeft[i]));
        }
    }

    // The titles above the first page header; what does not fit above it is returned, to follow it.
    std::vector<LaidBand> placeTitles()
    {
        double headers = 0;
        for (const Band* band : m_pageHeaders)
            headers += band->height;
        std::vector<LaidBand> left;
        for (const Band* band : m_titles)
            for (int copy = 0; copy < band->copies; ++copy) {
                LaidBand laid = layOut(*band);
                // With the body ending at 1000, page headers of 100 and m_y at 50, titles have 850
                // of room.
                const double room = bodyBottom() - headers - m_y;
                if (left.empty() && m_y + laid.height <= bodyBottom() - headers + 1e-6) {
                    put(std::move(laid));
                    continue;
                }
                // Once something is left over, later titles and copies are added behind it without
                // trying to fit them, which keeps their order.
                if (left.empty())
                    if (std::optional<LaidBand> rest = splitBand(laid, room)) {
                        put(std::move(laid));
                        laid = std::move(*rest);
                    }
                left.push_back(std::move(laid));
            }
        return left;
    }

    void finishPage()
    {
        // The footers begin at the same height on a full page and on a nearly empty one.
        m_y = bodyBottom();
        for (const Band* band : m_pageFooters)
            place(*band);
    }

    // For a page of 297 with a bottom margin of 10 and footers of 15, the body ends at 272.
    double bodyBottom() const
    {
        return m_report.page.height - m_report.page.margins.bottom() - m_pageFooterHeight;
    }

    // A band in the body: on a new page when it does not fit above the page footer, split over pages
    // when it does not fit on a page of its own.
    void printBand(const Band& band)
    {
        for (int copy = 0; copy < band.copies; ++copy) {
            LaidBand laid = layOut(band);
            // With the body ending at 272, a band of 20 at 260 would reach 280 and moves to a new
            // page. The small tolerance keeps rounding errors from pushing out a band that fits
            // exactly.
            if (m_pageHasBody && m_y + laid.height > bodyBottom() + 1e-6) {
                newPage();
                laid = layOut(band); // what it prints may depend on the page
            }
            printLaid(std::move(laid));
        }
    }

    // Puts a band that is already rendered, splitting it as often as needed. The remainder goes on
    // without being rendered again, so it keeps the values it had when the band started.
    void printLaid(LaidBand laid)
    {
        while (m_y + laid.height > bodyBottom() + 1e-6) {
            // splitBand() leaves in `laid` what fits and returns the remainder. Without a
            // remainder the loop must end, and the band is put in one piece even if it runs past
            // the body.
            std::optional<LaidBand> rest = splitBand(laid, bodyBottom() - m_y);
            if (!rest)
                break;
            put(std::move(laid));
            m_pageHasBody = true;
            newPage();
            laid = std::move(*rest);
        }
        put(std::move(laid));
        m_pageHasBody = true;
    }

    // A band at the top or the bottom of a page, where it is placed as it comes.
    void place(const Band& band)
    {
        for (int copy = 0; copy < band.copies; ++copy)
            put(layOut(band));
    }

    // Evaluates the band's texts now, with the current record, page and totals, but does not place
    // it. The item rectangles are still relative to the band.
    LaidBand layOut(const Band& band)
    {
        LaidBand laid;
        laid.type = band.type;
        laid.row = band.type == BandType::MasterData ? m_record : -1;
        laid.height = band.height;
        laid.items.reserve(band.objects.size());
        for (const ReportObject& object : band.objects)
            laid.items.push_back(render(object));
        // When text cannot be measured, the band keeps its designed height.
        if (band.grows() && m_canMeasure)
            growBand(band, laid, m_fonts);
        return laid;
    }

    // Fixes a laid band at m_y on the last page and moves m_y below it. It makes no check for
    // room; the callers decide about that.
    void put(LaidBand laid)
    {
        PreparedPage& page = m_result.pages.back();
        const QPointF origin(m_report.page.margins.left(), m_y);
        PreparedBand out;
        out.type = laid.type;
        out.rect = QRectF(origin.x(), m_y,
                          m_report.page.width - m_report.page.margins.left() - m_report.page.margins.right(),
                          laid.height);
        out.row = laid.row;
        out.items.reserve(laid.items.size());
        for (LaidItem& item : laid.items) {
            item.item.rect.translate(origin);
            if (item.pending) {
                // The place of a waiting text is known only now. With four pages taken and two
                // held, the index is 4 + 2 - 1 = 5, the sixth page. The band and item indexes are
                // read before the push_back calls that fill those slots.
                item.pending->page = m_takenPages + int(m_result.pages.size()) - 1;
                item.pending->band = int(page.bands.size());
                item.pending->item = int(out.items.size());
                m_pageCountTexts.push_back(std::move(*item.pending));
            }
            out.items.push_back(std::move(item.item));
        }
        page.bands.push_back(std::move(out));
        m_y += laid.height;
    }

    LaidItem render(const ReportObject& object)
    {
        LaidItem laid;
        PreparedItem& item = laid.item;
        item.objectName = object.name;
        item.rect = object.rect;
        item.frame = object.frame;
        if (object.kind == ReportObject::Kind::Picture) {
            item.kind = PreparedItem::Kind::Picture;
            item.keepAspect = object.keepAspect;
            item.image = picture(object);
            return laid;
        }
        item.font = object.font;
        item.alignment = object.alignment;
        item.wordWrap = object.wordWrap;
        item.color = object.color;
        item.fill = object.fill;
        laid.stretch = object.stretch;
        const auto& parts = object.compiled.parts();
        // An entry left empty marks the gap that fill() evaluates later; the other expression
        // parts keep the text they had on this page.
        std::vector<std::optional<QString>> values(parts.size());
        bool waits = false;
        for (size_t i = 0; i < parts.size(); ++i) {
            const CompiledText::Part& part = parts[i];
            if (!part.expression) {
                item.text += part.literal;
                continue;
            }
            if (m_pageCountParts.contains(part.expression.get())) {
                waits = true; // printed once the page count is known
                continue;
            }
            const QVariant value = evaluate(*part.expression, *this);
            values[i] = yt::ui::DisplayFormat::formatValue(value, object.format);
            item.text += *values[i];
            // A number is kept beside the text only when the object consists of a single
            // expression.
            if (object.compiled.soleExpression() && yt::ui::DisplayFormat::isNumber(value))
                item.value = value.toDouble();
        }
        if (waits)
            laid.pending = PendingText{&object, m_pageNumber, std::move(values)};
        if (object.shrink && !item.text.isEmpty() && m_canMeasure)
            shrinkToFit(item);
        return laid;
    }

    void shrinkToFit(PreparedItem& item)
    {
        // A single line that already fits keeps its size, which saves the search for a smaller
        // one.
        if (!item.wordWrap && !item.text.contains(u'\n') &&
            m_fonts.of(item.font).fitsLine(item.text, item.rect.width()))
            return;
        item.font.pointSize =
            fittingPointSize(item.text, item.font, item.rect.size(), item.wordWrap, kSmallestPointSize);
    }

    // Gives a null image when the bytes or the file cannot be read as a picture.
    QImage picture(const ReportObject& object)
    {
        if (object.sourceExpression) {
            const QVariant value = evaluate(*object.sourceExpression, *this);
            QImage image;
            image.loadFromData(value.toByteArray());
            return image;
        }
        auto it = m_files.find(object.file);
        // A failed load is stored too, so a file is read at most once per run however many records
        // print it.
        if (it == m_files.end()) {
            QImage image(m_report.baseDir.isEmpty() ? object.file : m_report.baseDir + u'/' + object.file);
            it = m_files.insert(object.file, image);
        }
        return *it;
    }

    static QString textOf(const QVariant& v) { return yt::ui::DisplayFormat::formatValue(v, QString()); }

    static constexpr double kSmallestPointSize = 4;

    // The template and the registry are held by reference and must outlive the run.
    const ReportTemplate& m_report;
    const SourceRegistry& m_sources;
    QDateTime m_now;
    PreparedReport m_result;

    std::vector<const Band*> m_titles, m_pageHeaders, m_summaries, m_pageFooters;
    std::vector<Section> m_sections;
    size_t m_current = 0; // the section being printed
    double m_pageFooterHeight = 0;

    QHash<const ExprNode*, DataSource*> m_bound;
    QHash<const ExprNode*, int> m_fieldSection; // fields of a master data band's source
    QHash<const ExprNode*, Accumulator> m_accumulators;
    QSet<const ExprNode*> m_pageCountParts;
    std::vector<PendingText> m_pageCountTexts;
    QHash<QString, QImage> m_files;
    const bool m_canMeasure = canMeasureText();
    FontCache m_fonts;

    bool m_finished = false;
    int m_pageNumber = 0;
    // Added to an index in m_result.pages, this gives the page's index in the whole report.
    int m_takenPages = 0;
    int m_takenBeforeEnd = 0; // pages taken before the page count was known
    double m_y = 0;
    bool m_pageHasBody = false;
    int m_record = 0;
    int m_line = 0;
};

} // namespace

struct ReportLayout::State : Run {
    using Run::Run;
};

// An invalid `now` means the program's clock. The template is checked here, so its errors are
// thrown by the constructor.
ReportLayout::ReportLayout(const ReportTemplate& report, const SourceRegistry& sources, const QDateTime& now)
    : m_state(std::make_unique<State>(report, sources, now.isValid() ? now : yt::sys::Clock::current().now()))
{
    m_state->begin();
}

// Defined where State is complete, which the unique_ptr needs to delete it.
ReportLayout::~ReportLayout() = default;

// `pages` counts from the start of the report, including pages already taken. layOut(1) goes on
// until page 2 has begun or the report has ended, and one step may complete several pages.
void ReportLayout::layOut(int pages)
{
    while (!m_state->finished() && m_state->completePages() < pages)
        m_state->step();
}

void ReportLayout::finish()
{
    while (!m_state->finished())
        m_state->step();
}

bool ReportLayout::isFinished() const
{
    return m_state->finished();
}

QString ReportLayout::title() const
{
    return m_state->title();
}

std::vector<PreparedPage> ReportLayout::takeCompletePages()
{
    return m_state->takeCompletePages();
}

void ReportLayout::completeTakenPages(std::vector<PreparedPage>& pages) const
{
    m_state->completeTakenPages(pages);
}

ReportEngine::ReportEngine(const ReportTemplate& report, const SourceRegistry& sources)
    : m_report(report), m_sources(sources)
{
}

PreparedReport ReportEngine::prepare()
{
    ReportLayout layout(m_report, m_sources, m_now);
    layout.finish();
    PreparedReport result;
    result.title = layout.title();
    // Taken after finish(), so the page counts are already filled in and completeTakenPages() is
    // not needed.
    result.pages = layout.takeCompletePages();
    return result;
}

} // namespace yt::report
