#pragma once

#include "platform/report/expression.h"

#include <QColor>
#include <QFont>
#include <QMarginsF>
#include <QRectF>
#include <QString>

#include <memory>
#include <vector>

namespace yt::report
{

// The numbers are stored in prepared report files: new types go at the end.
enum class BandType {
    ReportTitle,
    PageHeader,
    GroupHeader,
    MasterData,
    GroupFooter,
    Summary,
    PageFooter,
    MasterHeader,
    MasterFooter
};

struct FontSpec {
    QString family = QStringLiteral("Cambria");
    double pointSize = 10;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    QFont toFont() const;
    bool operator==(const FontSpec&) const = default;
};

struct FrameSpec {
    bool left = false;
    bool top = false;
    bool right = false;
    bool bottom = false;
    double width = 0.3; // mm
    bool any() const { return left || top || right || bottom; }
    bool operator==(const FrameSpec&) const = default;
};

// A line and column (both from 1) of a template file.
struct SourceLocation {
    int line = 0;
    int column = 0;
};

// A text object ("memo") or a picture inside a band. Geometry in millimetres from the band's top left.
struct ReportObject {
    enum class Kind { Memo, Picture };
    Kind kind = Kind::Memo;
    QString name;
    QRectF rect;
    SourceLocation location;

    // memo
    QString text;
    CompiledText compiled;
    QString format; // display format for numbers, dates and times
    FontSpec font;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    bool wordWrap = false;
    bool grow = false;    // wraps, and grows downward to hold every line; its band grows with it
    bool shrink = false;  // the font gets smaller until the text fits the box
    bool stretch = false; // keeps its distance to the band's bottom when the band grows
    FrameSpec frame;
    QColor color = Qt::black;
    QColor fill; // invalid: transparent

    // picture: from an expression giving the picture's bytes, or from a file beside the template
    QString source;
    std::shared_ptr<const ExprNode> sourceExpression;
    QString file;
    bool keepAspect = true;

    // Where a character offset of text (or of source) stands in the template file.
    SourceLocation locate(int offset) const;
    struct TextLine {
        int offset;
        SourceLocation at;
    };
    std::vector<TextLine> textLines;
};

struct Band {
    BandType type = BandType::MasterData;
    QString name;
    double height = 0; // mm, as designed; grown memos make it taller
    SourceLocation location;
    QString dataset;   // master data: the data source's registered name
    QString condition; // group header: the expression that starts a new group
    std::shared_ptr<const ExprNode> conditionExpression;
    SourceLocation conditionLocation;
    bool repeatOnNewPage = false; // group and master header: printed again at the top of a new page
    bool newPage = false;         // group header, master header and data: begins a new page
    int copies = 1;               // printed this many times, one below the other
    QString group;                // group footer: the name of its group header
    // Master, group and master-footer bands: the master data band they belong to, counted from 0 among
    // the template's master data bands; -1 for the others.
    int section = -1;
    std::vector<ReportObject> objects;

    bool grows() const; // holds an object whose size follows its text
};

struct PageSetup {
    double width = 210;  // mm, as printed (orientation applied)
    double height = 297; // mm
    QMarginsF margins{10, 10, 10, 10};
};

// A report template read from its text file (format in README.md).
class ReportTemplate
{
public:
    // Throws ReportError naming the file, the object and the position.
    static ReportTemplate fromFile(const QString& path);
    static ReportTemplate fromText(const QString& text, const QString& name, const QString& baseDir = {});
    // A template of the program by its path below reports/, e.g. "passage/yemekfisi.rapor".
    static ReportTemplate load(const QString& relativePath);
    // Where the program's templates are: $YT_REPORTS_DIR, else "reports" beside or above the program's
    // folder, else the source tree's reports/ (development builds).
    static QString reportsFolder();

    QString name;    // the template's file name, used in messages
    QString baseDir; // where picture files are looked for
    QString title;
    PageSetup page;
    FontSpec font;
    bool printIfEmpty = true; // false: an empty master dataset prints nothing at all
    std::vector<Band> bands;

    ReportObject* findObject(const QString& objectName);
    const ReportObject* findObject(const QString& objectName) const;
    // Sets a memo's text from code before the report is prepared (it may hold expressions too).
    // Throws ReportError for an unknown memo or a text that does not compile.
    void setMemoText(const QString& memoName, const QString& text);
    QString memoText(const QString& memoName) const;
    // Sets a memo to a value that prints through the memo's display format (a number stays a number in
    // the exports). Throws ReportError for an unknown memo.
    void setMemoValue(const QString& memoName, const QVariant& value);

    // "<file>, <object>, satır L sütun C: <message>"
    QString describe(const QString& objectName, SourceLocation at, const QString& message) const;
};

} // namespace yt::report
