/*
 * Computes a text for each column that has a footer and paints the texts in a strip lined up with
 * the view's columns. Model changes go through scheduleRefresh, which gathers them into one
 * refresh; that calls FooterCalculator, stores the result in m_texts and asks for a repaint.
 * Moving, resizing or scrolling columns only repaints, since the figures do not depend on it. With
 * an aggregate set, the figures come from that function and no rows are read.
 */
#include "platform/ui/gridfooter.h"

#include "platform/ui/displayformat.h"
#include "platform/ui/gridmodel.h"

#include <QHeaderView>
#include <QPainter>
#include <QScrollBar>
#include <QTableView>
#include <QTimer>

namespace yt::ui
{

void FooterTally::add(const QVariant& value)
{
    // Null values count neither in the sum nor in the number, but a zero does: 10.10, null and 0
    // give a sum of 10.1 and a count of 2.
    if (!value.isValid() || value.isNull())
        return;
    ++m_count;
    m_sum += yt::sys::Decimal::fromVariant(value);
}

QVariant FooterTally::figure(FooterKind kind) const
{
    // The sum turns into a double only here, after all additions, so rounding happens once. Any
    // kind other than Sum yields the count.
    return kind == FooterKind::Sum ? QVariant(m_sum.toDouble()) : QVariant(m_count);
}

QHash<QString, QString> FooterCalculator::compute(const GridModel& model, const FooterAggregate& aggregate)
{
    QHash<QString, QString> texts;
    for (int i = 0; i < model.columns().size(); ++i) {
        const GridColumn& column = model.columns().at(i);
        if (column.footer == FooterKind::None)
            continue;
        if (column.footer == FooterKind::Caption) {
            // Keys are upper-case so that text() finds a field however it is spelled. Two listed
            // columns with the same field share one entry, and the later one wins.
            texts.insert(column.field.toUpper(), column.footerCaption);
            continue;
        }
        QVariant figure;
        if (aggregate) {
            figure = aggregate(column.field, column.footer);
        } else {
            // When the model lacks the field, c is -1, the loop does not run and the figure is 0;
            // paintEvent leaves such a column out.
            const int c = model.modelColumn(i);
            FooterTally tally;
            // Only what is loaded: rowCount() never fetches.
            for (int r = 0; c >= 0 && r < model.rowCount(); ++r)
                tally.add(rawValue(model.index(r, c)));
            figure = tally.figure(column.footer);
        }
        QString text;
        // A count ignores the column's formats. A sum takes footerFormat, or the column's own
        // format when that is empty.
        if (column.footer == FooterKind::Count)
            text = DisplayFormat::formatNumber(figure.toDouble(), QStringLiteral("0"));
        else
            text = DisplayFormat::formatNumber(
                figure.toDouble(), column.footerFormat.isEmpty() ? column.format : column.footerFormat);
        texts.insert(column.field.toUpper(), text);
    }
    return texts;
}

GridFooter::GridFooter(QTableView* view, GridModel* model, QWidget* parent)
    : QWidget(parent), m_view(view), m_model(model)
{
    setObjectName(QStringLiteral("gridFooter"));
    setAutoFillBackground(true);
    connect(model, &QAbstractItemModel::modelReset, this, [this] { scheduleRefresh(false); });
    connect(model, &QAbstractItemModel::dataChanged, this, [this] { scheduleRefresh(false); });
    connect(model, &QAbstractItemModel::rowsRemoved, this, [this] { scheduleRefresh(false); });
    // Rows fetched on scrolling change the figures over loaded rows, not a whole-query aggregate.
    connect(model, &QAbstractItemModel::rowsInserted, this, [this] { scheduleRefresh(true); });
    QHeaderView* header = view->horizontalHeader();
    connect(header, &QHeaderView::sectionResized, this, qOverload<>(&QWidget::update));
    connect(header, &QHeaderView::sectionMoved, this, qOverload<>(&QWidget::update));
    connect(view->horizontalScrollBar(), &QScrollBar::valueChanged, this, qOverload<>(&QWidget::update));
}

void GridFooter::setAggregate(FooterAggregate aggregate)
{
    m_aggregate = std::move(aggregate);
    refresh();
}

void GridFooter::scheduleRefresh(bool rowsOnly)
{
    // The aggregate already covers rows not yet loaded, so fetching more of them cannot change its
    // figures.
    if (rowsOnly && m_aggregate)
        return;
    if (m_pending)
        return;
    m_pending = true;
    // The zero timer fires once control is back in the event loop, so a burst of a hundred
    // dataChanged signals costs one computation. m_pending is tested again because a direct
    // refresh() may have done the work and cleared it meanwhile.
    QTimer::singleShot(0, this, [this] {
        if (m_pending)
            refresh();
    });
}

void GridFooter::refresh()
{
    m_pending = false;
    m_texts = FooterCalculator::compute(*m_model, m_aggregate);
    update();
}

QSize GridFooter::sizeHint() const
{
    // The 4 extra pixels are what paintEvent takes off again: with rows of 24 the strip is 28 high
    // and the inner frame 24.
    return QSize(m_view->sizeHint().width(), m_view->verticalHeader()->defaultSectionSize() + 4);
}

void GridFooter::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    painter.setPen(palette().mid().color());
    painter.drawLine(rect().topLeft(), rect().topRight());
    const QHeaderView* header = m_view->horizontalHeader();
    // Section positions count from the viewport's left edge, which lies right of the row header.
    // If the viewport starts at global x 130 and the footer at 100, the offset is 30, and a
    // section at 50 is drawn from 80.
    const int offset = m_view->viewport()->mapToGlobal(QPoint(0, 0)).x() - mapToGlobal(QPoint(0, 0)).x();
    for (int i = 0; i < m_model->columns().size(); ++i) {
        const GridColumn& column = m_model->columns().at(i);
        const int c = m_model->modelColumn(i);
        if (column.footer == FooterKind::None || c < 0 || header->isSectionHidden(c))
            continue;
        const QRect cell(offset + header->sectionViewportPosition(c), 1, header->sectionSize(c),
                         height() - 2);
        const QRect inner = cell.adjusted(2, 1, -4, -1);
        painter.setPen(palette().mid().color());
        painter.drawRect(inner);
        painter.setPen(palette().windowText().color());
        painter.drawText(inner.adjusted(2, 0, -2, 0), Qt::AlignRight | Qt::AlignVCenter,
                         m_texts.value(column.field.toUpper()));
    }
}

} // namespace yt::ui
