#include "platform/report/templateparser.h"

#include "platform/report/reporterror.h"

#include <QHash>

#include <algorithm>
#include <cmath>

#include <utility>

namespace yt::report
{

namespace
{

const QHash<QString, BandType>& bandTypes()
{
    static const QHash<QString, BandType> types{
        {"title", BandType::ReportTitle},         {"pageheader", BandType::PageHeader},
        {"groupheader", BandType::GroupHeader},   {"masterdata", BandType::MasterData},
        {"groupfooter", BandType::GroupFooter},   {"summary", BandType::Summary},
        {"pagefooter", BandType::PageFooter},     {"masterheader", BandType::MasterHeader},
        {"masterfooter", BandType::MasterFooter},
    };
    return types;
}

// A value in double quotes keeps its leading and trailing blanks.
QString unquote(const QString& value)
{
    // The length test keeps a lone quote as text, since it would otherwise match as both the
    // opening and the closing one.
    if (value.size() >= 2 && value.startsWith(u'"') && value.endsWith(u'"'))
        return value.mid(1, value.size() - 2);
    return value;
}

} // namespace

// Dropping carriage returns lets files with Windows line ends split on the newline alone. A
// byte-order mark left in place would hide the "[" or "#" of the first line, because trimming does
// not remove it.
TemplateParser::TemplateParser(const QString& text, const QString& name, const QString& baseDir)
    : m_lines(QString(text).remove(u'\r').remove(QChar(0xFEFF)).split(u'\n')) // a byte-order mark is no text
{
    m_template.name = name;
    m_template.baseDir = baseDir;
}

// Throws in every case, which is why callers go on without a return after it.
void TemplateParser::fail(SourceLocation at, const QString& message) const
{
    throw ReportError(m_template.describe(m_currentName, at, message));
}

// Moves the finished template out of the parser, so a parser object serves for one call.
ReportTemplate TemplateParser::parse()
{
    for (int i = 0; i < m_lines.size(); ++i) {
        const QString& raw = m_lines[i];
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        // Counted from zero in the raw line; the locations in messages count from one.
        const int indent = int(raw.indexOf(line.at(0)));
        const SourceLocation at{i + 1, indent + 1};
        if (line.startsWith(u'[')) {
            if (!line.endsWith(u']'))
                fail(at, QStringLiteral("bölüm başlığı ']' ile bitmeli"));
            // Runs of blanks shrink to one, so the header splits cleanly into words.
            startSection(line.mid(1, line.size() - 2).simplified(), at);
            continue;
        }
        const qsizetype eq = line.indexOf(u'=');
        // Rejects a line without "=" and one with nothing before it. The first "=" is the
        // separator, so a value may contain more of them.
        if (eq <= 0)
            fail(at, QStringLiteral("'anahtar = değer' bekleniyordu"));
        const QString key = line.left(eq).trimmed().toLower();
        const QString rawValue = line.mid(eq + 1);
        const QString valueText = rawValue.trimmed();
        qsizetype lead = 0;
        while (lead < rawValue.size() && rawValue[lead].isSpace())
            ++lead;
        // Column of the first character of the value, counted from one. For "  title = Sales" the
        // indent is 2, eq is 6 and lead is 1, which gives 2 + 6 + 1 + 1 + 1 = 11, the place of the
        // "S".
        const int valueColumn = indent + int(eq) + 1 + int(lead) + 1;
        Value value{unquote(valueText), SourceLocation{i + 1, valueColumn}};
        // The same test as in unquote(): once the quotes are gone, the text starts one column
        // further right, and expression errors are counted from there.
        if (valueText.size() >= 2 && valueText.startsWith(u'"') && valueText.endsWith(u'"'))
            value.at.column += 1;
        switch (m_section) {
        case Section::None:
            // No break is needed, as fail() does not return.
            fail(at, QStringLiteral("anahtar bir bölümün içinde olmalı"));
        case Section::Report:
            setReportKey(key, value);
            break;
        case Section::Band:
            // A band exists here, because startSection() appends one before it switches to this
            // section. The same holds for the object below.
            setBandKey(m_template.bands.back(), key, value);
            break;
        case Section::Object:
            setObjectKey(m_template.bands.back().objects.back(), key, value);
            break;
        }
    }
    finish();
    return std::move(m_template);
}

// Takes the header without its brackets, for example "band groupheader Firma": the kind, the band
// type and an optional name. Kind and type ignore letter case, while names keep theirs.
void TemplateParser::startSection(const QString& header, SourceLocation at)
{
    const QStringList words = header.split(u' ', Qt::SkipEmptyParts);
    const QString kind = words.value(0).toLower();
    if (kind == QLatin1String("report") && words.size() == 1) {
        m_section = Section::Report;
        m_currentName.clear();
        return;
    }
    if (kind == QLatin1String("band")) {
        if (words.size() < 2 || words.size() > 3 || !bandTypes().contains(words[1].toLower()))
            fail(at, QStringLiteral("bant türü bilinmiyor: '%1'").arg(header));
        Band band;
        band.type = bandTypes().value(words[1].toLower());
        band.name = words.value(2);
        band.location = at;
        m_template.bands.push_back(std::move(band));
        m_section = Section::Band;
        // A band without a name appears in messages under its type word.
        m_currentName = words.value(2, words[1]);
        return;
    }
    if (kind == QLatin1String("memo") || kind == QLatin1String("picture")) {
        if (words.size() != 2)
            fail(at, QStringLiteral("nesnenin bir adı olmalı: '%1'").arg(header));
        // An object belongs to the band opened last, so the order of the sections in the text
        // matters.
        if (m_template.bands.empty())
            fail(at, QStringLiteral("nesne bir bandın içinde olmalı"));
        m_currentName = words[1];
        // Tested before the new object is appended, otherwise it would find itself.
        if (m_template.findObject(words[1]))
            fail(at, QStringLiteral("bu ad ikinci kez kullanılmış"));
        ReportObject object;
        object.kind = kind == QLatin1String("memo") ? ReportObject::Kind::Memo : ReportObject::Kind::Picture;
        object.name = words[1];
        object.location = at;
        // The report font is copied at this moment. A font key read later in the report section
        // does not reach objects that are already open.
        object.font = m_template.font;
        m_template.bands.back().objects.push_back(std::move(object));
        m_section = Section::Object;
        return;
    }
    fail(at, QStringLiteral("bilinmeyen bölüm: '%1'").arg(header));
}

void TemplateParser::setReportKey(const QString& key, const Value& value)
{
    if (key == QLatin1String("title")) {
        m_template.title = value.text;
    } else if (key == QLatin1String("page")) {
        const QString size = value.text.toUpper();
        if (size == QLatin1String("A4")) {
            m_template.page.width = 210;
            m_template.page.height = 297;
        } else if (size == QLatin1String("A5")) {
            m_template.page.width = 148;
            m_template.page.height = 210;
        } else {
            // The size was upper-cased above, so "100x150" and "100X150" both split into 100 and
            // 150. A missing part reads as an empty string, fails the conversion and ends in the
            // check below.
            const QStringList parts = size.split(u'X');
            bool okW = false;
            bool okH = false;
            const double w = parts.value(0).trimmed().toDouble(&okW);
            const double h = parts.value(1).trimmed().toDouble(&okH);
            if (parts.size() != 2 || !okW || !okH || w <= 0 || h <= 0)
                fail(value.at, QStringLiteral("sayfa A4, A5 ya da <genişlik>x<yükseklik> (mm) olmalı"));
            m_template.page.width = w;
            m_template.page.height = h;
        }
    } else if (key == QLatin1String("orientation")) {
        // Kept for finish(), because the page key may still follow and would overwrite a swap done
        // here.
        m_orientation = value.text.toLower();
        m_orientationAt = value.at;
        if (m_orientation != QLatin1String("portrait") && m_orientation != QLatin1String("landscape"))
            fail(value.at, QStringLiteral("yön portrait ya da landscape olmalı"));
    } else if (key == QLatin1String("margins")) {
        // The order is left, top, right, bottom, in millimetres like the page size.
        const QList<double> m = numbers(value, 4);
        m_template.page.margins = QMarginsF(m[0], m[1], m[2], m[3]);
    } else if (key == QLatin1String("font")) {
        m_template.font = font(value, m_template.font);
    } else if (key == QLatin1String("printifempty")) {
        m_template.printIfEmpty = boolean(value);
    } else {
        fail(value.at, QStringLiteral("bilinmeyen anahtar '%1'").arg(key));
    }
}

void TemplateParser::setBandKey(Band& band, const QString& key, const Value& value)
{
    if (key == QLatin1String("height")) {
        band.height = number(value);
    } else if (key == QLatin1String("dataset") && band.type == BandType::MasterData) {
        band.dataset = value.text;
    } else if (key == QLatin1String("condition") && band.type == BandType::GroupHeader) {
        band.condition = value.text;
        band.conditionLocation = value.at;
        band.conditionExpression = expression(value);
    } else if (key == QLatin1String("repeat") &&
               (band.type == BandType::GroupHeader || band.type == BandType::MasterHeader)) {
        band.repeatOnNewPage = boolean(value);
    } else if (key == QLatin1String("newpage") &&
               (band.type == BandType::GroupHeader || band.type == BandType::MasterHeader ||
                band.type == BandType::MasterData)) {
        band.newPage = boolean(value);
    } else if (key == QLatin1String("copies") && band.type != BandType::PageHeader &&
               band.type != BandType::PageFooter) {
        const double copies = number(value);
        if (copies < 1 || copies > 10 || copies != std::floor(copies))
            fail(value.at, QStringLiteral("kopya sayısı 1 ile 10 arasında bir tam sayı olmalı"));
        band.copies = int(copies);
    } else if (key == QLatin1String("group") && band.type == BandType::GroupFooter) {
        band.group = value.text;
    } else {
        fail(value.at, QStringLiteral("bu bantta bilinmeyen anahtar '%1'").arg(key));
    }
}

void TemplateParser::setObjectKey(ReportObject& object, const QString& key, const Value& value)
{
    const bool memo = object.kind == ReportObject::Kind::Memo;
    if (key == QLatin1String("rect")) {
        const QList<double> r = numbers(value, 4);
        object.rect = QRectF(r[0], r[1], r[2], r[3]);
    } else if (key == QLatin1String("frame")) {
        object.frame = frame(value, object.frame);
    } else if (key == QLatin1String("framewidth")) {
        object.frame.width = number(value);
    } else if (memo && key == QLatin1String("text")) {
        if (!object.textLines.empty())
            object.text += u'\n';
        object.textLines.push_back({int(object.text.size()), value.at});
        object.text += value.text;
    } else if (memo && key == QLatin1String("font")) {
        object.font = font(value, object.font);
    } else if (memo && key == QLatin1String("align")) {
        object.alignment = alignment(value);
    } else if (memo && key == QLatin1String("format")) {
        object.format = value.text;
    } else if (memo && key == QLatin1String("wrap")) {
        object.wordWrap = boolean(value);
    } else if (memo && key == QLatin1String("grow")) {
        object.grow = boolean(value);
    } else if (memo && key == QLatin1String("shrink")) {
        object.shrink = boolean(value);
    } else if (memo && key == QLatin1String("stretch")) {
        object.stretch = boolean(value);
    } else if (memo && key == QLatin1String("color")) {
        object.color = color(value);
    } else if (memo && key == QLatin1String("fill")) {
        object.fill = color(value);
    } else if (!memo && key == QLatin1String("source")) {
        object.source = value.text;
        object.textLines = {{0, value.at}};
        object.sourceExpression = expression(value);
    } else if (!memo && key == QLatin1String("file")) {
        object.file = value.text;
    } else if (!memo && key == QLatin1String("keepaspect")) {
        object.keepAspect = boolean(value);
    } else {
        fail(value.at, QStringLiteral("bilinmeyen anahtar '%1'").arg(key));
    }
}

// Called from finish(), when the text has all its lines. The error offset counts within the joined
// text, so object.locate() has to turn it into a line and column of the template.
void TemplateParser::compileMemo(ReportObject& object) const
{
    try {
        object.compiled = CompiledText::compile(object.text);
    } catch (const ExpressionError& e) {
        throw ReportError(m_template.describe(object.name, object.locate(e.offset), e.message));
    }
}

void TemplateParser::finish()
{
    if (m_orientation == QLatin1String("landscape") && m_template.page.width < m_template.page.height)
        std::swap(m_template.page.width, m_template.page.height);
    if (m_orientation == QLatin1String("portrait") && m_template.page.width > m_template.page.height)
        std::swap(m_template.page.width, m_template.page.height);

    for (Band& band : m_template.bands) {
        m_currentName = band.name;
        if (band.height <= 0)
            fail(band.location, QStringLiteral("bandın yüksekliği (height) verilmeli"));
        if (band.type == BandType::MasterData && band.dataset.isEmpty())
            fail(band.location, QStringLiteral("veri bandının veri kaynağı (dataset) verilmeli"));
        if (band.type == BandType::GroupHeader && !band.conditionExpression)
            fail(band.location, QStringLiteral("grup başlığının koşulu (condition) verilmeli"));
        for (ReportObject& object : band.objects) {
            m_currentName = object.name;
            if (object.rect.width() <= 0 || object.rect.height() <= 0)
                fail(object.location, QStringLiteral("nesnenin yeri ve boyu (rect) verilmeli"));
            if (object.kind == ReportObject::Kind::Memo)
                compileMemo(object);
            else if (object.source.isEmpty() && object.file.isEmpty())
                fail(object.location, QStringLiteral("resmin kaynağı (source ya da file) verilmeli"));
            if (object.grow && object.shrink)
                fail(object.location, QStringLiteral("bir yazı hem büyüyüp (grow) hem küçülemez (shrink)"));
            if (object.grow && band.type == BandType::PageFooter)
                fail(object.location, QStringLiteral("sayfa altlığındaki bir yazı büyüyemez (grow)"));
            if (object.grow)
                object.wordWrap = true;
        }
    }
    assignSections();
}

// Each master data band has its own master header and footer, group headers and group footers: the
// headers above it in the file, the footers below it. With a single master data band every such band
// is its.
void TemplateParser::assignSections()
{
    std::vector<size_t> masters;
    for (size_t i = 0; i < m_template.bands.size(); ++i)
        if (m_template.bands[i].type == BandType::MasterData)
            masters.push_back(i);
    for (size_t i = 0; i < m_template.bands.size(); ++i) {
        Band& band = m_template.bands[i];
        m_currentName = band.name;
        const bool header = band.type == BandType::GroupHeader || band.type == BandType::MasterHeader;
        const bool footer = band.type == BandType::GroupFooter || band.type == BandType::MasterFooter;
        if (band.type == BandType::MasterData) {
            band.section = int(std::find(masters.begin(), masters.end(), i) - masters.begin());
        } else if (header || footer) {
            if (masters.empty())
                fail(band.location,
                     QStringLiteral("grup ve ana bant başlık ve altlıkları bir veri bandı ister"));
            if (masters.size() == 1) {
                band.section = 0;
            } else if (header) {
                const auto next = std::upper_bound(masters.begin(), masters.end(), i);
                if (next == masters.end())
                    fail(band.location,
                         QStringLiteral("başlığın altında bir veri bandı (masterdata) olmalı"));
                band.section = int(next - masters.begin());
            } else {
                const auto next = std::upper_bound(masters.begin(), masters.end(), i);
                if (next == masters.begin())
                    fail(band.location,
                         QStringLiteral("altlığın üstünde bir veri bandı (masterdata) olmalı"));
                band.section = int(next - masters.begin()) - 1;
            }
        }
    }
    for (Band& band : m_template.bands) {
        if (band.type != BandType::GroupFooter)
            continue;
        m_currentName = band.name;
        QStringList groupNames;
        for (const Band& other : m_template.bands)
            if (other.type == BandType::GroupHeader && other.section == band.section)
                groupNames << other.name;
        if (band.group.isEmpty() && groupNames.size() == 1)
            band.group = groupNames.first();
        if (band.group.isEmpty() || !groupNames.contains(band.group, Qt::CaseInsensitive))
            fail(band.location,
                 QStringLiteral(
                     "grup altlığının grubu (group) kendi veri bandının bir grup başlığının adı olmalı"));
    }
}

double TemplateParser::number(const Value& value) const
{
    bool ok = false;
    const double d = value.text.toDouble(&ok);
    if (!ok)
        fail(value.at, QStringLiteral("sayı bekleniyordu: '%1'").arg(value.text));
    return d;
}

bool TemplateParser::boolean(const Value& value) const
{
    const QString v = value.text.toLower();
    if (v == QLatin1String("true") || v == QLatin1String("yes"))
        return true;
    if (v == QLatin1String("false") || v == QLatin1String("no"))
        return false;
    fail(value.at, QStringLiteral("true ya da false bekleniyordu: '%1'").arg(value.text));
}

// Empty parts are kept by the split, so "1,,2,3" has the four parts asked for and then fails in
// number() on the blank one. Errors point to the start of the whole list.
QList<double> TemplateParser::numbers(const Value& value, int count) const
{
    const QStringList parts = value.text.split(u',');
    if (parts.size() != count)
        fail(value.at, QStringLiteral("%1 sayı bekleniyordu: '%2'").arg(count).arg(value.text));
    QList<double> out;
    for (const QString& part : parts)
        out << number(Value{part.trimmed(), value.at});
    return out;
}

FontSpec TemplateParser::font(const Value& value, const FontSpec& base) const
{
    // "Cambria, 10, bold, italic, underline": family and size first, any style words after them.
    FontSpec f = base;
    const QStringList parts = value.text.split(u',');
    if (parts.size() < 2)
        fail(value.at, QStringLiteral("yazı tipi '<ad>, <punto>[, bold][, italic][, underline]' olmalı"));
    f.family = parts[0].trimmed();
    f.pointSize = number(Value{parts[1].trimmed(), value.at});
    // Styles are not inherited: a memo with its own font key is bold just when the key says so,
    // even if the report font is bold.
    f.bold = f.italic = f.underline = false;
    for (qsizetype i = 2; i < parts.size(); ++i) {
        const QString style = parts[i].trimmed().toLower();
        if (style == QLatin1String("bold"))
            f.bold = true;
        else if (style == QLatin1String("italic"))
            f.italic = true;
        else if (style == QLatin1String("underline"))
            f.underline = true;
        else
            fail(value.at, QStringLiteral("bilinmeyen yazı biçimi '%1'").arg(style));
    }
    return f;
}

// Starts from left and vertically centred, not from the earlier alignment of the object. Each axis
// is set on its own and the last word for it wins: "right, bottom, left" gives left and bottom.
Qt::Alignment TemplateParser::alignment(const Value& value) const
{
    Qt::Alignment horizontal = Qt::AlignLeft;
    Qt::Alignment vertical = Qt::AlignVCenter;
    for (const QString& raw : value.text.split(u',')) {
        const QString word = raw.trimmed().toLower();
        if (word == QLatin1String("left"))
            horizontal = Qt::AlignLeft;
        else if (word == QLatin1String("center"))
            horizontal = Qt::AlignHCenter;
        else if (word == QLatin1String("right"))
            horizontal = Qt::AlignRight;
        else if (word == QLatin1String("top"))
            vertical = Qt::AlignTop;
        else if (word == QLatin1String("vcenter"))
            vertical = Qt::AlignVCenter;
        else if (word == QLatin1String("bottom"))
            vertical = Qt::AlignBottom;
        else
            fail(value.at, QStringLiteral("bilinmeyen hizalama '%1'").arg(word));
    }
    return horizontal | vertical;
}

FrameSpec TemplateParser::frame(const Value& value, const FrameSpec& base) const
{
    // Sides start switched off and the words apply from left to right, so "none, left" draws the
    // left side and "left, none" draws no side.
    FrameSpec f;
    f.width = base.width;
    for (const QString& raw : value.text.split(u',')) {
        const QString word = raw.trimmed().toLower();
        if (word == QLatin1String("all"))
            f.left = f.top = f.right = f.bottom = true;
        else if (word == QLatin1String("none"))
            f.left = f.top = f.right = f.bottom = false;
        else if (word == QLatin1String("left"))
            f.left = true;
        else if (word == QLatin1String("top"))
            f.top = true;
        else if (word == QLatin1String("right"))
            f.right = true;
        else if (word == QLatin1String("bottom"))
            f.bottom = true;
        else
            fail(value.at, QStringLiteral("bilinmeyen çerçeve kenarı '%1'").arg(word));
    }
    return f;
}

QColor TemplateParser::color(const Value& value) const
{
    // QColor also understands colour names such as "red", not just the form named in the message.
    const QColor c = QColor::fromString(value.text);
    if (!c.isValid())
        fail(value.at, QStringLiteral("renk #RRGGBB biçiminde olmalı: '%1'").arg(value.text));
    return c;
}

std::shared_ptr<const ExprNode> TemplateParser::expression(const Value& value) const
{
    // Written with or without the brackets of a memo: "[qsorgu."SIRKETI"]" or "qsorgu."SIRKETI"".
    QString text = value.text;
    // Counts the removed bracket, so that columns still refer to the template. For "[a + ]" at
    // column 14, an error at offset 3 of the inner text is reported at 14 + 1 + 3 = 18.
    int shift = 0;
    if (text.startsWith(u'[') && text.endsWith(u']')) {
        text = text.mid(1, text.size() - 2);
        shift = 1;
    }
    try {
        return compileExpression(text);
    } catch (const ExpressionError& e) {
        fail(SourceLocation{value.at.line, value.at.column + shift + e.offset}, e.message);
    }
}

} // namespace yt::report
