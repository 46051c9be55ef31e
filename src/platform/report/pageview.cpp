/*
 * Shows the pages of a report in one scrollable column, each centred on the widest. Page positions
 * are not stored: pageRect works them out from the page sizes and the zoom, and painting,
 * scrolling and marking a hit all rely on it. A change of report, pages or zoom must therefore go
 * through relayout, which resizes the canvas to match. The view keeps a bare pointer, so the
 * report has to outlive its use here.
 */
#include "platform/report/pageview.h"

#include "platform/report/pagepainter.h"

#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

namespace yt::report
{

namespace
{

constexpr int kGap = 12; // pixels around and between pages
const QColor kBackground(128, 128, 128);

} // namespace

// The widget that is scrolled. It holds no state but reads report, zoom and hit from the view at
// each paint.
class PageView::Canvas : public QWidget
{
public:
    explicit Canvas(PageView* view) : QWidget(view), m_view(view) {}

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QPainter painter(this);
        painter.fillRect(event->rect(), kBackground);
        const PreparedReport* report = m_view->m_report;
        if (!report)
            return;
        const double k = m_view->dotsPerMm();
        for (int p = 0; p < report->pageCount(); ++p) {
            const QRectF r = m_view->pageRect(p);
            if (!r.intersects(event->rect()))
                continue;
            // The shadow is painted first, three pixels down and to the right, so that the page
            // leaves just its right and bottom edges showing.
            painter.fillRect(r.translated(3, 3), QColor(64, 64, 64));
            painter.fillRect(r, Qt::white);
            painter.save();
            painter.translate(r.topLeft());
            // The clip keeps items that reach beyond the paper from being painted over the gap or
            // the next page; the restore below lifts it again.
            painter.setClipRect(QRectF(QPointF(0, 0), r.size()));
            PagePainter::paint(painter, report->pages[size_t(p)], k);
            const auto& hit = m_view->m_hit;
            if (hit && hit->page == p) {
                const QRectF item =
                    report->pages[size_t(p)].bands[size_t(hit->band)].items[size_t(hit->item)].rect;
                painter.setPen(QPen(QColor(255, 0, 0), 2));
                painter.setBrush(QColor(255, 255, 0, 90));
                // PagePainter has restored its scale by now, so the painter works in pixels and
                // the item's millimetres are multiplied by k here.
                painter.drawRect(QRectF(item.x() * k, item.y() * k, item.width() * k, item.height() * k));
            }
            painter.restore();
        }
    }

private:
    PageView* m_view;
};

PageView::PageView(QWidget* parent) : QScrollArea(parent), m_canvas(new Canvas(this))
{
    setWidget(m_canvas);
    // The canvas must keep the size relayout gives it; a resizable widget would be fitted to the
    // viewport instead.
    setWidgetResizable(false);
    setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    QPalette grey = palette();
    grey.setColor(QPalette::Window, kBackground);
    setPalette(grey);
    viewport()->setAutoFillBackground(true);
    viewport()->setBackgroundRole(QPalette::Window);
    setFocusPolicy(Qt::StrongFocus);
    relayout();
}

void PageView::setReport(const PreparedReport* report)
{
    m_report = report;
    // A hit consists of indexes into the old report's pages, bands and items, which need not exist
    // in the new one.
    m_hit.reset();
    relayout();
}

void PageView::pagesAdded()
{
    relayout();
}

void PageView::setZoom(double zoom)
{
    zoom = std::clamp(zoom, kMinZoom, kMaxZoom);
    if (qFuzzyCompare(zoom, m_zoom))
        return;
    // The page has to be read before m_zoom changes, since page positions depend on the zoom.
    // Afterwards the view goes to the top of that page, not to the exact place within it.
    const int page = currentPage();
    m_zoom = zoom;
    relayout();
    showPage(page);
    emit zoomChanged(m_zoom);
}

double PageView::dotsPerMm() const
{
    return m_zoom * 96.0 / 25.4;
}

// Needs a report and a page from 0 to pageCount - 1. At zoom 1.0 with A4 pages the second one
// starts at 12 + 1122.5 + 12 = 1146.5, which the alignment to whole pixels moves to 1146.
QRectF PageView::pageRect(int page) const
{
    const double k = dotsPerMm();
    double y = kGap;
    double widest = 0;
    for (int p = 0; p < m_report->pageCount(); ++p)
        widest = std::max(widest, m_report->pages[size_t(p)].size.width() * k);
    for (int p = 0; p < page; ++p)
        y += m_report->pages[size_t(p)].size.height() * k + kGap;
    const QSizeF size = m_report->pages[size_t(page)].size * k;
    return QRectF(kGap + (widest - size.width()) / 2, y, size.width(), size.height()).toAlignedRect();
}

void PageView::relayout()
{
    // With no pages the canvas just fills the viewport, and pageRect, which needs at least one
    // page, is not called.
    if (!m_report || m_report->isEmpty()) {
        m_canvas->resize(viewport()->size());
        m_canvas->update();
        return;
    }
    const QRectF last = pageRect(m_report->pageCount() - 1);
    double widest = 0;
    for (const PreparedPage& page : m_report->pages)
        widest = std::max(widest, page.size.width() * dotsPerMm());
    m_canvas->resize(int(widest) + 2 * kGap, int(last.bottom()) + kGap);
    m_canvas->update();
}

int PageView::currentPage() const
{
    if (!m_report || m_report->isEmpty())
        return 0;
    const int top = verticalScrollBar()->value();
    // Searching from the end finds the last page that starts at or above the view's top. The gap
    // is added because showPage leaves that much grey above a page, and the page it went to must
    // count as the current one.
    for (int p = m_report->pageCount() - 1; p >= 0; --p)
        if (pageRect(p).top() <= top + kGap)
            return p;
    return 0;
}

void PageView::showPage(int page)
{
    // Numbers out of range are ignored, so the page keys can ask for a page before the first or
    // after the last.
    if (!m_report || page < 0 || page >= m_report->pageCount())
        return;
    verticalScrollBar()->setValue(int(pageRect(page).top()) - kGap);
}

// The indexes of the hit must belong to the report now shown. An empty hit just removes the mark
// and does not scroll.
void PageView::showHit(const std::optional<TextHit>& hit)
{
    m_hit = hit;
    if (hit && m_report) {
        const QRectF r =
            m_report->pages[size_t(hit->page)].bands[size_t(hit->band)].items[size_t(hit->item)].rect;
        const double k = dotsPerMm();
        const QRectF page = pageRect(hit->page);
        ensureVisible(int(page.left() + r.center().x() * k), int(page.top() + r.center().y() * k), 50, 100);
    }
    m_canvas->update();
}

void PageView::wheelEvent(QWheelEvent* event)
{
    if (event->modifiers() & Qt::ControlModifier) {
        // The two factors are reciprocal, so one step in and one step out, 2.0 to 2.5 to 2.0, end
        // where they began unless a zoom limit cuts in.
        setZoom(m_zoom * (event->angleDelta().y() > 0 ? 1.25 : 0.8));
        event->accept();
        return;
    }
    QScrollArea::wheelEvent(event);
}

void PageView::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Plus:
        setZoom(m_zoom * 1.25);
        return;
    case Qt::Key_Minus:
        setZoom(m_zoom * 0.8);
        return;
    case Qt::Key_PageDown:
        showPage(currentPage() + 1);
        return;
    case Qt::Key_PageUp:
        showPage(currentPage() - 1);
        return;
    case Qt::Key_Home:
        showPage(0);
        return;
    case Qt::Key_End:
        if (m_report)
            showPage(m_report->pageCount() - 1);
        return;
    default:
        QScrollArea::keyPressEvent(event);
    }
}

} // namespace yt::report
