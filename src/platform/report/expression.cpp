/*
 * Compiles the expressions inside report texts into trees and evaluates them.
 * CompiledText::compile cuts a text into literal and bracketed parts and hands the inside of each
 * bracket to compileExpression, whose recursive-descent Parser builds the ExprNode tree. evaluate
 * later walks that tree and asks the EvalContext for fields, system values and aggregates, so one
 * tree can serve many rows. Syntax errors are thrown as ExpressionError with an offset into the
 * text.
 */
#include "platform/report/expression.h"

#include "platform/report/values.h"

#include <QTime>

#include <cmath>

namespace yt::report
{

namespace
{

// The names are in capitals, so a name has to be upper-cased before it is looked up here or among
// the aggregates.
const QStringList& systemNames()
{
    static const QStringList names{"DATE", "TIME", "PAGE#", "TOTALPAGES#", "CURRENT#", "LINE#"};
    return names;
}

const QStringList& aggregateNames()
{
    static const QStringList names{"SUM", "COUNT", "AVG", "MIN", "MAX"};
    return names;
}

// "#" belongs to names because of PAGE# and its like. The dot is left out, since parseNamed treats
// it as a separator.
bool isNameChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_' || c == u'#';
}

// Each level calls the next tighter one: additive, term, unary, primary. A parser serves one text,
// which it refers to without copying, so the text must outlive it.
class Parser
{
public:
    explicit Parser(const QString& text) : m_text(text) {}

    std::unique_ptr<ExprNode> parseAll()
    {
        auto node = parseAdditive();
        // Whatever is left over is an error: "1 2" stops at offset 2 with the character "2".
        skipBlanks();
        if (m_pos < m_text.size())
            fail(QStringLiteral("beklenmeyen karakter '%1'").arg(m_text[m_pos]));
        return node;
    }

private:
    // Without a position the error is placed at the cursor; callers pass one when the fault began
    // earlier, as with an unclosed quote.
    [[noreturn]] void fail(const QString& message, int at = -1) const
    {
        throw ExpressionError{at < 0 ? int(m_pos) : at, message};
    }

    void skipBlanks()
    {
        while (m_pos < m_text.size() && m_text[m_pos].isSpace())
            ++m_pos;
    }

    // Blanks are skipped even when the character does not match, so the cursor may move although
    // the result is false.
    bool take(QChar c)
    {
        skipBlanks();
        if (m_pos < m_text.size() && m_text[m_pos] == c) {
            ++m_pos;
            return true;
        }
        return false;
    }

    void expect(QChar c)
    {
        if (!take(c))
            fail(m_pos < m_text.size() ? QStringLiteral("'%1' bekleniyordu").arg(c)
                                       : QStringLiteral("'%1' bekleniyordu, ifade bitti").arg(c));
    }

    std::unique_ptr<ExprNode> binary(QChar op, std::unique_ptr<ExprNode> left,
                                     std::unique_ptr<ExprNode> right)
    {
        auto node = std::make_unique<ExprNode>();
        node->kind = ExprNode::Kind::Binary;
        node->op = op;
        // An operator's node starts where its left operand starts. The offset has to be read
        // before left is moved away.
        node->offset = left->offset;
        node->args.push_back(std::move(left));
        node->args.push_back(std::move(right));
        return node;
    }

    // The loop makes the operators group from the left: "8-3-2" is (8-3)-2 = 3.
    std::unique_ptr<ExprNode> parseAdditive()
    {
        auto left = parseTerm();
        for (;;) {
            if (take(u'+'))
                left = binary(u'+', std::move(left), parseTerm());
            else if (take(u'-'))
                left = binary(u'-', std::move(left), parseTerm());
            else
                return left;
        }
    }

    // Operands come from parseUnary, so products bind tighter than sums: "2+3*4" is 14. Equal
    // ranks group from the left: "8/4*2" is 4.
    std::unique_ptr<ExprNode> parseTerm()
    {
        auto left = parseUnary();
        for (;;) {
            if (take(u'*'))
                left = binary(u'*', std::move(left), parseUnary());
            else if (take(u'/'))
                left = binary(u'/', std::move(left), parseUnary());
            else
                return left;
        }
    }

    // Calls itself after a minus, so "--2" and "2*-3" are both valid. There is no unary plus: "+2"
    // fails in parsePrimary.
    std::unique_ptr<ExprNode> parseUnary()
    {
        skipBlanks();
        const int start = int(m_pos);
        if (take(u'-')) {
            auto node = std::make_unique<ExprNode>();
            node->kind = ExprNode::Kind::Negate;
            node->offset = start;
            node->args.push_back(parseUnary());
            return node;
        }
        return parsePrimary();
    }

    // Expects the cursor on the opening quote and leaves it behind the closing one. 'it''s' yields
    // it's.
    QString quoted(QChar quote)
    {
        const int start = int(m_pos);
        ++m_pos; // opening quote
        QString out;
        for (;;) {
            if (m_pos >= m_text.size())
                fail(QStringLiteral("kapanmamış tırnak"), start);
            const QChar c = m_text[m_pos++];
            if (c == quote) {
                if (m_pos < m_text.size() && m_text[m_pos] == quote) { // doubled quote stands for itself
                    out += c;
                    ++m_pos;
                    continue;
                }
                return out;
            }
            out += c;
        }
    }

    // May return an empty text when no name character stands at the cursor; the caller has to
    // check.
    QString name()
    {
        const qsizetype start = m_pos;
        while (m_pos < m_text.size() && isNameChar(m_text[m_pos]))
            ++m_pos;
        return m_text.mid(start, m_pos - start);
    }

    std::unique_ptr<ExprNode> parsePrimary()
    {
        skipBlanks();
        if (m_pos >= m_text.size())
            fail(QStringLiteral("ifade eksik"));
        auto node = std::make_unique<ExprNode>();
        node->offset = int(m_pos);
        const QChar c = m_text[m_pos];
        // Round and square brackets both group, but must close in kind: "(1]" fails. The inner
        // node is returned itself, so the tree holds no trace of the brackets.
        if (c == u'(' || c == u'[') {
            ++m_pos;
            auto inner = parseAdditive();
            expect(c == u'(' ? u')' : u']');
            return inner;
        }
        if (c == u'\'') {
            node->kind = ExprNode::Kind::String;
            node->literal = quoted(u'\'');
            return node;
        }
        // Has to come before the name test, because digits are name characters too.
        if (c.isDigit()) {
            const qsizetype start = m_pos;
            while (m_pos < m_text.size() && (m_text[m_pos].isDigit() || m_text[m_pos] == u'.'))
                ++m_pos;
            bool ok = false;
            const double value = m_text.mid(start, m_pos - start).toDouble(&ok);
            if (!ok)
                fail(QStringLiteral("geçersiz sayı"), int(start));
            node->kind = ExprNode::Kind::Number;
            node->literal = value;
            return node;
        }
        if (!isNameChar(c))
            fail(QStringLiteral("beklenmeyen karakter '%1'").arg(c));
        return parseNamed(std::move(node));
    }

    // Reads a dotted path and decides by how it ends. A quoted last part makes a field: A.B."C"
    // has source "A.B" and name "C". An unquoted path must be a single known aggregate or system
    // name, so A.B alone is an unknown name.
    std::unique_ptr<ExprNode> parseNamed(std::unique_ptr<ExprNode> node)
    {
        QStringList path{name()};
        for (;;) {
            skipBlanks();
            if (m_pos >= m_text.size() || m_text[m_pos] != u'.')
                break;
            ++m_pos;
            skipBlanks();
            if (m_pos < m_text.size() && m_text[m_pos] == u'"') {
                node->kind = ExprNode::Kind::Field;
                node->source = path.join(u'.');
                node->name = quoted(u'"');
                if (node->name.isEmpty())
                    fail(QStringLiteral("alan adı boş"), node->offset);
                return node;
            }
            const QString part = name();
            if (part.isEmpty())
                fail(QStringLiteral("ad bekleniyordu"));
            path << part;
        }
        // toUpper does not follow the user's locale, so "min" becomes "MIN" under Turkish settings
        // as well.
        const QString upper = path.join(u'.').toUpper();
        // The bracket is tested last, so it is consumed only after an aggregate name. "SUM"
        // without one falls through to the unknown-name error.
        if (path.size() == 1 && isAggregateName(upper) && take(u'(')) {
            node->kind = ExprNode::Kind::Aggregate;
            node->name = upper;
            if (!take(u')')) {
                node->args.push_back(parseAdditive());
                expect(u')');
            }
            // COUNT() may stand without a value; the other aggregates need one.
            if (node->args.empty() && upper != QLatin1String("COUNT"))
                fail(QStringLiteral("%1 bir değer ister").arg(upper), node->offset);
            return node;
        }
        if (path.size() == 1 && isSystemName(upper)) {
            node->kind = ExprNode::Kind::System;
            node->name = upper;
            return node;
        }
        fail(QStringLiteral("bilinmeyen ad '%1'").arg(path.join(u'.')), node->offset);
    }

    const QString& m_text;
    qsizetype m_pos = 0;
};

// One string operand is enough to make "+" a joining of texts: "No " + 5 gives "No 5". Every other
// case is computed in double.
QVariant arithmetic(QChar op, const QVariant& a, const QVariant& b)
{
    if (op == u'+' && (a.typeId() == QMetaType::QString || b.typeId() == QMetaType::QString))
        return a.toString() + b.toString();
    const double x = toNumber(a);
    const double y = toNumber(b);
    switch (op.unicode()) {
    case u'+':
        return x + y;
    case u'-':
        return x - y;
    case u'*':
        return x * y;
    // The parser leaves just "/" for this branch. Dividing by zero gives a null value instead of
    // infinity.
    default:
        return y == 0.0 ? QVariant() : QVariant(x / y);
    }
}

} // namespace

bool isSystemName(const QString& upperName)
{
    return systemNames().contains(upperName);
}

bool isAggregateName(const QString& upperName)
{
    return aggregateNames().contains(upperName);
}

// The nodes hold their own copies of names and literals, so the text may go once this returns.
std::unique_ptr<ExprNode> compileExpression(const QString& text)
{
    Parser parser(text);
    return parser.parseAll();
}

QVariant evaluate(const ExprNode& node, const EvalContext& context)
{
    switch (node.kind) {
    case ExprNode::Kind::Number:
    case ExprNode::Kind::String:
        return node.literal;
    case ExprNode::Kind::Field:
        return context.fieldValue(node);
    case ExprNode::Kind::System:
        return context.systemValue(node);
    case ExprNode::Kind::Aggregate:
        // The aggregate's argument is not evaluated here: the context gets the node and decides
        // when and for which rows to do so.
        return context.aggregateValue(node);
    case ExprNode::Kind::Negate: {
        const QVariant v = evaluate(*node.args[0], context);
        // A null value stays null instead of turning into a number.
        return v.isNull() ? QVariant() : QVariant(-toNumber(v));
    }
    case ExprNode::Kind::Binary:
        // C++ does not fix which side is evaluated first, so the context's answers must not depend
        // on the order.
        return arithmetic(node.op, evaluate(*node.args[0], context), evaluate(*node.args[1], context));
    }
    return {};
}

// Visits a node before its children, including the arguments of aggregates.
void visitNodes(const ExprNode& node, const std::function<void(const ExprNode&)>& visit)
{
    visit(node);
    for (const auto& child : node.args)
        visitNodes(*child, visit);
}

// "Page [PAGE#]." becomes three parts: the literal "Page ", the expression PAGE# and the literal
// ".". An empty text gives no parts, and a "]" outside brackets is plain text.
CompiledText CompiledText::compile(const QString& text)
{
    CompiledText out;
    QString literal;
    qsizetype i = 0;
    while (i < text.size()) {
        const QChar c = text[i];
        if (c != u'[') {
            literal += c;
            ++i;
            continue;
        }
        // Find the matching bracket, stepping over quoted names and strings.
        const qsizetype start = i;
        int depth = 0;
        qsizetype j = i;
        // Null while outside quotes. A doubled quote closes and reopens at once, which agrees with
        // Parser::quoted, and brackets inside quotes do not count towards the depth.
        QChar quote;
        for (; j < text.size(); ++j) {
            const QChar d = text[j];
            if (!quote.isNull()) {
                if (d == quote)
                    quote = QChar();
                continue;
            }
            if (d == u'"' || d == u'\'')
                quote = d;
            else if (d == u'[')
                ++depth;
            else if (d == u']' && --depth == 0)
                break;
        }
        if (j >= text.size())
            throw ExpressionError{int(start), QStringLiteral("kapanmamış köşeli parantez")};
        // Stored ahead of the expression to keep the order of the text. Empty literals add no
        // part, so "[1]" yields exactly one, as soleExpression needs.
        if (!literal.isEmpty()) {
            out.m_parts.push_back(Part{literal, nullptr, 0});
            literal.clear();
        }
        const QString inner = text.mid(start + 1, j - start - 1);
        try {
            std::shared_ptr<const ExprNode> node = compileExpression(inner);
            out.m_parts.push_back(Part{QString(), node, int(start) + 1});
        } catch (ExpressionError& e) {
            // Moves the offset from the bracket's inside to the whole text. In "ab[1+]" the inner
            // error is at 2 and the bracket at 2, giving 2 + 2 + 1 = 5, the place of "]". Caught
            // by reference, the changed object is the one thrown on.
            e.offset += int(start) + 1;
            throw;
        }
        i = j + 1;
    }
    if (!literal.isEmpty())
        out.m_parts.push_back(Part{literal, nullptr, 0});
    return out;
}

CompiledText CompiledText::ofValue(const QVariant& value)
{
    auto node = std::make_shared<ExprNode>();
    // Any value that is not a string is marked Number, but evaluate hands the literal back
    // untouched, so its type survives.
    node->kind = value.typeId() == QMetaType::QString ? ExprNode::Kind::String : ExprNode::Kind::Number;
    node->literal = value;
    CompiledText out;
    out.m_parts.push_back(Part{QString(), node, 0});
    return out;
}

// Lets a caller tell a text that is one expression from a mixed one: "[1]" gives its node, "x[1]"
// and an empty text give null. The node stays owned by the parts, so the pointer must not outlive
// them.
const ExprNode* CompiledText::soleExpression() const
{
    return m_parts.size() == 1 && m_parts[0].expression ? m_parts[0].expression.get() : nullptr;
}

} // namespace yt::report
