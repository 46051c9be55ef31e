#pragma once

#include "platform/scheduler/viewoptions.h"
#include "platform/scheduler/viewscene.h"

#include <QPointF>
#include <QRectF>

#include <optional>

class QPainter;
class QStyle;
class QWidget;

namespace yt::scheduler
{

class EventStore;

// What is painted over the scene besides its items.
struct PaintState {
    QPointF scroll;  // content offset
    QRectF viewport; // in widget pixels
    ViewStyles styles;
    LookAndFeel lookAndFeel = LookAndFeel::Standard;
    bool nativeStyle = false;
    bool alwaysShowEventTime = false;
    QList<QRectF> selectedCells; // content rects
    std::optional<Occurrence> selectedEvent;
    QList<QRectF> ghost;             // where a dragged event would go (content rects)
    const QWidget* widget = nullptr; // for the native style
};

// Where an item of the scene stands in the widget.
QRectF placed(const QRectF& rect, bool fixed, const PaintState& state);

void paintScene(QPainter& painter, const Scene& scene, const EventStore& store, const PaintState& state);

} // namespace yt::scheduler
