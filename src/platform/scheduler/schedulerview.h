#pragma once

#include "platform/scheduler/viewoptions.h"
#include "platform/scheduler/viewscene.h"

#include <QAbstractScrollArea>
#include <QStringList>

#include <optional>

namespace yt::scheduler
{

class EventStore;

// A range of time the user has selected in a view, with the resource of its cells.
struct TimeSelection {
    QDateTime start;
    QDateTime finish;
    QString resource;
    bool allDay = false;
    bool isValid() const { return start.isValid() && finish > start; }
};

// The calendar control: one of the views over an event store, with selection, and events moved and
// resized with the mouse. It changes no event itself: it reports what the user asked for, and the
// window decides and writes.
class SchedulerView : public QAbstractScrollArea
{
    Q_OBJECT
public:
    explicit SchedulerView(EventStore& store, QWidget* parent = nullptr);

    void setViewKind(ViewKind kind);
    ViewKind viewKind() const { return m_kind; }
    // The first day of the day view and of the time grid; any day of the other views.
    void setDate(const QDate& date);
    QDate date() const { return m_date; }
    // Shows the days from..to in the day view (the navigator's selection).
    void selectDays(const QDate& from, const QDate& to);
    int dayCount() const { return m_dayCount; }
    QPair<QDate, QDate> visibleRange() const;

    // Every resource, in the order of the layout; those of the current page are shown.
    void setResources(const QStringList& resources);
    QStringList resources() const { return m_resources; }
    QStringList pageResources() const;
    int resourcePage() const { return m_page; }
    int resourcePageCount() const;
    void setResourcePage(int page);

    const ViewOptions& options() const { return m_options; }
    void setOptions(const ViewOptions& options);
    const ViewStyles& styles() const { return m_styles; }
    void setStyles(const ViewStyles& styles);

    TimeSelection selection() const { return m_selection; }
    void setSelection(const TimeSelection& selection);
    std::optional<Occurrence> selectedEvent() const { return m_selectedEvent; }
    void setSelectedEvent(const std::optional<Occurrence>& occurrence);

    // Lays the view out again (after the store changed).
    void refresh();
    const Scene& scene() const { return m_scene; }
    // Where a content rectangle of the scene stands in the viewport.
    QRect viewportRect(const QRectF& contentRect, bool fixed) const;
    // Scrolls so that the time stands at the top of a day view (at the left of the time grid).
    void scrollToTime(const QTime& time);

    // Paints the view into an image of the viewport's size (benchmarks, tests).
    QImage render();

signals:
    void newEventRequested(const yt::scheduler::TimeSelection& selection);
    void editEventRequested(const yt::scheduler::Occurrence& occurrence);
    void deleteEventRequested(const yt::scheduler::Occurrence& occurrence);
    // An event dragged to a new place or size; resource is where it was dropped.
    void eventDropped(const yt::scheduler::Occurrence& occurrence, const QDateTime& start,
                      const QDateTime& finish, const QString& resource);
    void contextMenuRequested(const QPoint& globalPos);
    void dateChanged(const QDate& date);
    void selectionChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    enum class Drag { None, Select, Move, ResizeStart, ResizeFinish };
    struct Target {
        QDateTime start;
        QDateTime finish;
        QString resource;
    };
    const SceneCell* cellAt(const QPoint& pos) const;
    const SceneEvent* eventAt(const QPoint& pos) const;
    std::optional<Target> dragTarget(const QPoint& pos) const;
    QList<QRectF> cellsCovering(const QDateTime& start, const QDateTime& finish, const QString& resource,
                                bool allDayCells) const;
    void updateScrollBars();
    void clickAt(const QPoint& pos);

    EventStore& m_store;
    ViewKind m_kind = ViewKind::Day;
    QDate m_date;
    int m_dayCount = 1;
    QStringList m_resources;
    int m_page = 0;
    ViewOptions m_options;
    ViewStyles m_styles;
    Scene m_scene;
    TimeSelection m_selection;
    std::optional<Occurrence> m_selectedEvent;

    Drag m_drag = Drag::None;
    bool m_dragStarted = false;
    QPoint m_pressPos;
    SceneCell m_pressCell;
    SceneEvent m_pressEvent;
    SceneCell m_anchor;
    QList<QRectF> m_ghost;
    std::optional<Target> m_target;
};

} // namespace yt::scheduler
