#include "platform/report/reportengine.h"

#include "platform/report/reporterror.h"
#include "platform/report/values.h"
#include "platform/sys/clock.h"
#include "platform/sys/decimal.h"
#include "platform/ui/displayformat.h"

#include <QFile>
#include <QHash>

#include <algorithm>
#include <limits>

namespace yt::report
{

namespace
{

bool lessThan(const QVariant& a, const QVariant& b)
{
    return QVariant::compare(a, b) == QPartialOrdering::Less;
}

// Where an aggregate adds up: a group level, the page, or the whole report.
enum class Scope { Group, Page, Report };

struct Accumulator {
    const ExprNode* node = nullptr;
    Scope scope = Scope::Report;
    int level = 0;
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

    void add(const QVariant& v)
    {
        if (node->name == QLatin1String("COUNT") && node->args.empty()) {
            ++count;
            return;
        }
        if (v.isNull() || (v.typeId() == QMetaType::QString && v.toString().isEmpty()))
            return;
        ++count;
        if (v.typeId() == QMetaType::QTime)
            seconds += QTime(0, 0).secsTo(v.toTime());
        else
            onlyTimes = false;
        if (v.typeId() != QMetaType::QTime)
            sum += yt::sys::Decimal::fromDouble(toNumber(v)).value_or(yt::sys::Decimal());
        if (!min.isValid() || lessThan(v, min))
            min = v;
        if (!max.isValid() || lessThan(max, v))
            max = v;
    }

    QVariant result() const
    {
        const QString& f = node->name;
        if (f == QLatin1String("COUNT"))
            return count;
        if (f == QLatin1String("MIN"))
            return min;
        if (f == QLatin1String("MAX"))
            return max;
        if (count > 0 && onlyTimes) { // a sum of times of day is a duration
            const qint64 total = f == QLatin1String("AVG") ? seconds / count : seconds;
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

class Run : public EvalContext
{
public:
    Run(const ReportTemplate& report, const SourceRegistry& sources, const QDateTime& now)
        : m_report(report), m_sources(sources), m_now(now)
    {
    }

    // Checks the template against the sources and starts the first page (nothing at all when the master
    // dataset is empty and the template prints nothing then). Throws ReportError.
    void begin()
    {
        classifyBands();
        validate();
        m_result.title = m_report.title;
        const bool hasRows = m_master ? m_masterSource->first() : false;
        if (m_master && !hasRows && !m_report.printIfEmpty) {
            m_finished = true;
            return;
        }
        startPage();
        if (m_master) {
            m_inData = true;
            m_record = 1;
        } else {
            finishReport();
        }
    }

    // Prints the next master record, or the end of the report after the last.
    void step()
    {
        if (m_finished)
            return;
        if (!m_masterSource->atEnd()) {
            printRecord();
            return;
        }
        if (!m_firstRecord)
            printFooters(0);
        m_inData = false;
        finishReport();
    }

    bool finished() const { return m_finished; }
    // Pages no band will be added to any more.
    int completePages() const { return m_finished ? m_pageNumber : m_pageNumber - 1; }
    const QString& title() const { return m_result.title; }

    // The complete pages not taken yet.
    std::vector<PreparedPage> takeCompletePages()
    {
        std::vector<PreparedPage> pages;
        const int keep = m_finished ? 0 : 1; // the page being laid out stays
        const auto end = m_result.pages.end() - std::min<ptrdiff_t>(keep, ptrdiff_t(m_result.pages.size()));
        std::move(m_result.pages.begin(), end, std::back_inserter(pages));
        m_result.pages.erase(m_result.pages.begin(), end);
        return pages;
    }

    QVariant fieldValue(const ExprNode& field) const override
    {
        DataSource* source = m_bound.value(&field);
        if (m_useSnapshot && source == m_masterSource)
            return m_snapshot.value(field.name.toLower());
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
        return {};
    }

    QVariant aggregateValue(const ExprNode& aggregate) const override
    {
        const auto it = m_accumulators.find(&aggregate);
        return it == m_accumulators.end() ? QVariant() : it->result();
    }

private:
    void classifyBands()
    {
        for (const Band& band : m_report.bands) {
            switch (band.type) {
            case BandType::ReportTitle:
                m_titles.push_back(&band);
                break;
            case BandType::PageHeader:
                m_pageHeaders.push_back(&band);
                break;
            case BandType::GroupHeader:
                m_groupHeaders.push_back(&band);
                break;
            case BandType::MasterData:
                m_master = &band;
                break;
            case BandType::GroupFooter:
                break;
            case BandType::Summary:
                m_summaries.push_back(&band);
                break;
            case BandType::PageFooter:
                m_pageFooters.push_back(&band);
                m_pageFooterHeight += band.height;
                break;
            }
        }
        m_groupFooters.resize(m_groupHeaders.size());
        for (const Band& band : m_report.bands)
            if (band.type == BandType::GroupFooter)
                m_groupFooters[levelOf(band.group)].push_back(&band);
    }

    int levelOf(const QString& groupName) const
    {
        for (size_t i = 0; i < m_groupHeaders.size(); ++i)
            if (m_groupHeaders[i]->name.compare(groupName, Qt::CaseInsensitive) == 0)
                return int(i);
        return 0;
    }

    [[noreturn]] void fail(const QString& object, SourceLocation at, const QString& message) const
    {
        throw ReportError(m_report.describe(object, at, message));
    }

    void bind(const ExprNode& root, const QString& object, const std::function<SourceLocation(int)>& locate,
              const Band& band)
    {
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
                if (source == m_masterSource && !m_snapshotFields.contains(node.name.toLower()))
                    m_snapshotFields << node.name.toLower();
            } else if (node.kind == ExprNode::Kind::Aggregate) {
                Accumulator acc;
                acc.node = &node;
                if (band.type == BandType::GroupFooter) {
                    acc.scope = Scope::Group;
                    acc.level = levelOf(band.group);
                } else if (band.type == BandType::PageFooter || band.type == BandType::PageHeader) {
                    acc.scope = Scope::Page;
                }
                m_accumulators.insert(&node, acc);
            }
        });
    }

    void validate()
    {
        if (m_master) {
            m_masterSource = m_sources.find(m_master->dataset);
            if (!m_masterSource)
                fail(m_master->name.isEmpty() ? QStringLiteral("masterdata") : m_master->name,
                     m_master->location,
                     QStringLiteral("veri kaynağı bulunamadı: %1").arg(m_master->dataset));
        }
        for (const Band& band : m_report.bands) {
            if (band.conditionExpression) {
                const SourceLocation base = band.conditionLocation;
                const int shift = band.condition.startsWith(u'[') ? 1 : 0;
                bind(
                    *band.conditionExpression, band.name,
                    [&](int offset) {
                        return SourceLocation{base.line, base.column + shift + offset};
                    },
                    band);
            }
            for (const ReportObject& object : band.objects) {
                if (object.kind == ReportObject::Kind::Picture) {
                    if (object.sourceExpression) {
                        const int shift = object.source.startsWith(u'[') ? 1 : 0;
                        bind(
                            *object.sourceExpression, object.name,
                            [&](int offset) { return object.locate(offset + shift); }, band);
                    }
                    continue;
                }
                for (const CompiledText::Part& part : object.compiled.parts())
                    if (part.expression)
                        bind(
                            *part.expression, object.name,
                            [&](int offset) { return object.locate(part.offset + offset); }, band);
            }
        }
    }

    void printRecord()
    {
        const size_t levels = m_groupHeaders.size();
        std::vector<QString> now(levels);
        for (size_t i = 0; i < levels; ++i)
            now[i] = textOf(evaluate(*m_groupHeaders[i]->conditionExpression, *this));
        size_t changed = levels;
        if (m_firstRecord)
            changed = 0;
        else
            for (size_t i = 0; i < levels; ++i)
                if (now[i] != m_groupKeys[i]) {
                    changed = i;
                    break;
                }
        if (!m_firstRecord && changed < levels)
            printFooters(changed);
        for (size_t i = changed; i < levels; ++i) {
            resetGroup(int(i));
            m_openGroups = int(i);
            printBand(*m_groupHeaders[i]);
            m_line = 0;
        }
        m_openGroups = int(levels);
        m_groupKeys = now;
        for (auto& acc : m_accumulators)
            acc.add(acc.node->args.empty() ? QVariant() : evaluate(*acc.node->args[0], *this));
        ++m_line;
        printBand(*m_master);
        takeSnapshot();
        m_firstRecord = false;
        m_masterSource->next();
        ++m_record;
    }

    void finishReport()
    {
        m_useSnapshot = m_master != nullptr && m_record > 1;
        for (const Band* band : m_summaries)
            printBand(*band);
        finishPage();
        m_finished = true;
    }

    void printFooters(size_t downTo)
    {
        m_useSnapshot = true;
        for (size_t i = m_groupHeaders.size(); i-- > downTo;) {
            m_openGroups = int(i);
            for (const Band* footer : m_groupFooters[i])
                printBand(*footer);
        }
        m_useSnapshot = false;
    }

    void resetGroup(int level)
    {
        for (auto& acc : m_accumulators)
            if (acc.scope == Scope::Group && acc.level >= level)
                acc.reset();
    }

    void takeSnapshot()
    {
        for (const QString& field : std::as_const(m_snapshotFields))
            m_snapshot.insert(field, m_masterSource->value(field));
    }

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
        if (m_pageNumber == 1) // the report title stands above the first page header
            for (const Band* band : m_titles)
                place(*band);
        for (const Band* band : m_pageHeaders)
            place(*band);
        if (m_inData)
            for (int i = 0; i < m_openGroups && i < int(m_groupHeaders.size()); ++i)
                if (m_groupHeaders[size_t(i)]->repeatOnNewPage)
                    place(*m_groupHeaders[size_t(i)]);
    }

    void finishPage()
    {
        m_y = m_report.page.height - m_report.page.margins.bottom() - m_pageFooterHeight;
        for (const Band* band : m_pageFooters)
            place(*band);
    }

    double bodyBottom() const
    {
        return m_report.page.height - m_report.page.margins.bottom() - m_pageFooterHeight;
    }

    void printBand(const Band& band)
    {
        if (m_pageHasBody && m_y + band.height > bodyBottom() + 1e-6) {
            const bool snapshot = m_useSnapshot;
            finishPage();
            startPage();
            m_useSnapshot = snapshot;
        }
        place(band);
        m_pageHasBody = true;
    }

    void place(const Band& band)
    {
        PreparedBand out;
        out.type = band.type;
        out.rect = QRectF(m_report.page.margins.left(), m_y,
                          m_report.page.width - m_report.page.margins.left() - m_report.page.margins.right(),
                          band.height);
        out.row = band.type == BandType::MasterData ? m_record : -1;
        for (const ReportObject& object : band.objects)
            out.items.push_back(render(object, out.rect.topLeft()));
        m_result.pages.back().bands.push_back(std::move(out));
        m_y += band.height;
    }

    PreparedItem render(const ReportObject& object, QPointF origin)
    {
        PreparedItem item;
        item.objectName = object.name;
        item.rect = object.rect.translated(origin);
        item.frame = object.frame;
        if (object.kind == ReportObject::Kind::Picture) {
            item.kind = PreparedItem::Kind::Picture;
            item.keepAspect = object.keepAspect;
            item.image = picture(object);
            return item;
        }
        item.font = object.font;
        item.alignment = object.alignment;
        item.wordWrap = object.wordWrap;
        item.color = object.color;
        item.fill = object.fill;
        for (const CompiledText::Part& part : object.compiled.parts()) {
            if (!part.expression) {
                item.text += part.literal;
                continue;
            }
            const QVariant value = evaluate(*part.expression, *this);
            item.text += yt::ui::DisplayFormat::formatValue(value, object.format);
            if (object.compiled.soleExpression() && yt::ui::DisplayFormat::isNumber(value))
                item.value = value.toDouble();
        }
        return item;
    }

    QImage picture(const ReportObject& object)
    {
        if (object.sourceExpression) {
            const QVariant value = evaluate(*object.sourceExpression, *this);
            QImage image;
            image.loadFromData(value.toByteArray());
            return image;
        }
        auto it = m_files.find(object.file);
        if (it == m_files.end()) {
            QImage image(m_report.baseDir.isEmpty() ? object.file : m_report.baseDir + u'/' + object.file);
            it = m_files.insert(object.file, image);
        }
        return *it;
    }

    static QString textOf(const QVariant& v) { return yt::ui::DisplayFormat::formatValue(v, QString()); }

    const ReportTemplate& m_report;
    const SourceRegistry& m_sources;
    QDateTime m_now;
    PreparedReport m_result;

    std::vector<const Band*> m_titles, m_pageHeaders, m_groupHeaders, m_summaries, m_pageFooters;
    std::vector<std::vector<const Band*>> m_groupFooters;
    const Band* m_master = nullptr;
    DataSource* m_masterSource = nullptr;
    double m_pageFooterHeight = 0;

    QHash<const ExprNode*, DataSource*> m_bound;
    QHash<const ExprNode*, Accumulator> m_accumulators;
    QStringList m_snapshotFields;
    QHash<QString, QVariant> m_snapshot;
    bool m_useSnapshot = false;
    QHash<QString, QImage> m_files;

    std::vector<QString> m_groupKeys; // the group conditions' values of the last record printed
    bool m_firstRecord = true;
    bool m_finished = false;
    int m_pageNumber = 0;
    double m_y = 0;
    bool m_pageHasBody = false;
    bool m_inData = false;
    int m_openGroups = 0;
    int m_record = 0;
    int m_line = 0;
};

} // namespace

struct ReportLayout::State : Run {
    using Run::Run;
};

ReportLayout::ReportLayout(const ReportTemplate& report, const SourceRegistry& sources, const QDateTime& now)
    : m_state(std::make_unique<State>(report, sources, now.isValid() ? now : yt::sys::Clock::current().now()))
{
    m_state->begin();
}

ReportLayout::~ReportLayout() = default;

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
    result.pages = layout.takeCompletePages();
    return result;
}

} // namespace yt::report
