#pragma once

#include "platform/report/preparedreport.h"
#include "platform/report/textsearch.h"

#include <QScrollArea>

#include <optional>

namespace yt::report
{

// The pages of a prepared report one below the other on grey, at a zoom (1.0 = 100 %, true size on a
// 96-dpi screen). Ctrl + wheel and the keys + and - change the zoom.
class PageView : public QScrollArea
{
    Q_OBJECT
public:
    explicit PageView(QWidget* parent = nullptr);

    void setReport(const PreparedReport* report); // not owned; nullptr shows nothing
    void pagesAdded();                            // the report grew at its end
    void setZoom(double zoom);
    double zoom() const { return m_zoom; }
    // Marks a found text and scrolls it into view.
    void showHit(const std::optional<TextHit>& hit);
    // The page whose top is nearest the view's top (from 0).
    int currentPage() const;
    void showPage(int page);

    static constexpr double kMinZoom = 0.25;
    static constexpr double kMaxZoom = 4.0;

signals:
    void zoomChanged(double zoom);

protected:
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    class Canvas;
    double dotsPerMm() const;
    QRectF pageRect(int page) const; // in canvas pixels
    void relayout();

    const PreparedReport* m_report = nullptr;
    double m_zoom = 1.0;
    std::optional<TextHit> m_hit;
    Canvas* m_canvas;
};

} // namespace yt::report
