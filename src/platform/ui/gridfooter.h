#pragma once

#include "platform/sys/decimal.h"
#include "platform/ui/gridcolumn.h"

#include <QHash>
#include <QWidget>

#include <functional>

class QTableView;

namespace yt::ui
{

class GridModel;

// The footer's figure for one column over the whole query, supplied by the window (for
// example from a SELECT SUM(...)), so that a footer over a million rows fetches none of them.
using FooterAggregate = std::function<QVariant(const QString& field, FooterKind kind)>;

// A column's sum and count of non-empty values, taken value by value; the sum is exact in decimals
// (a column of amounts adds up to what its values say, with no binary drift).
class FooterTally
{
public:
    void add(const QVariant& value);
    QVariant figure(FooterKind kind) const;

private:
    yt::sys::Decimal m_sum;
    int m_count = 0;
};

// Computes the footer texts of a grid's columns: sums and counts of non-empty values over the
// rows the model has loaded, or the aggregate's figures when one is given.
class FooterCalculator
{
public:
    static QHash<QString, QString> compute(const GridModel& model, const FooterAggregate& aggregate = {});
};

// The footer strip under a grid's rows, its cells aligned with the grid's columns.
class GridFooter : public QWidget
{
    Q_OBJECT
public:
    GridFooter(QTableView* view, GridModel* model, QWidget* parent = nullptr);

    void setAggregate(FooterAggregate aggregate);
    // Recomputes the figures now (the grid also does it after model changes).
    void refresh();
    QString text(const QString& field) const { return m_texts.value(field.toUpper()); }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void scheduleRefresh(bool rowsOnly);

    QTableView* m_view;
    GridModel* m_model;
    FooterAggregate m_aggregate;
    QHash<QString, QString> m_texts; // upper-case field -> text
    bool m_pending = false;
};

} // namespace yt::ui
