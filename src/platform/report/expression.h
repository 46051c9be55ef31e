#pragma once

#include <QString>
#include <QVariant>

#include <functional>
#include <memory>
#include <vector>

namespace yt::report
{

// A syntax error at a character offset of the text that was compiled.
struct ExpressionError {
    int offset = 0;
    QString message;
};

// One node of a compiled expression.
//   field       dm.IBKOOP."UNVANI", IBRESIM."ADI"           (source path, quoted field name)
//   system      DATE, TIME, PAGE#, TOTALPAGES#, CURRENT#, LINE#
//   aggregate   SUM(x), COUNT(), COUNT(x), AVG(x), MIN(x), MAX(x)
//   literals    12, 1.5, 'text'; operators + - * / and unary minus; ( ) or [ ] for grouping
struct ExprNode {
    enum class Kind { Number, String, Field, System, Aggregate, Negate, Binary };
    Kind kind = Kind::Number;
    QVariant literal;
    QString source; // Field: the data source's dotted name
    QString name;   // Field: field name; System and Aggregate: the upper-case name
    QChar op;       // Binary
    std::vector<std::unique_ptr<ExprNode>> args;
    int offset = 0; // where the node starts in the compiled text
};

// What an expression reads while it is evaluated.
class EvalContext
{
public:
    virtual ~EvalContext() = default;
    virtual QVariant fieldValue(const ExprNode& field) const = 0;
    virtual QVariant systemValue(const ExprNode& system) const = 0;
    virtual QVariant aggregateValue(const ExprNode& aggregate) const = 0;
};

// The system values the language knows.
bool isSystemName(const QString& upperName);
bool isAggregateName(const QString& upperName);

// Compiles one expression (without surrounding brackets). Throws ExpressionError.
std::unique_ptr<ExprNode> compileExpression(const QString& text);
QVariant evaluate(const ExprNode& node, const EvalContext& context);
// Calls visit for the node and all nodes below it.
void visitNodes(const ExprNode& node, const std::function<void(const ExprNode&)>& visit);

// A memo text: literal runs and bracketed expressions, "Sayfa : [PAGE#]".
class CompiledText
{
public:
    struct Part {
        QString literal;
        std::shared_ptr<const ExprNode> expression; // set for an expression part
        int offset = 0;                             // where the expression's own text starts in the memo text
    };
    // Throws ExpressionError with the offset in text.
    static CompiledText compile(const QString& text);
    // A text that prints one value.
    static CompiledText ofValue(const QVariant& value);

    const std::vector<Part>& parts() const { return m_parts; }
    // The expression when the text is exactly one bracketed expression, else nullptr.
    const ExprNode* soleExpression() const;

private:
    std::vector<Part> m_parts;
};

} // namespace yt::report
