#pragma once

#include <QColor>
#include <QTime>

#include <optional>

namespace yt::scheduler
{

enum class ViewKind { Day, WorkWeek, Week, Month, TimeGrid, Year };
enum class Grouping { None, ByResource, ByDate };
enum class LookAndFeel { Flat, Standard, UltraFlat, Office2003Blue, Office2003Olive, Office2003Silver };

// What the views show and allow; the calendar window's option menus set them.
struct ViewOptions {
    // Day, work-week views
    bool allDayContainer = true;
    int allDayRows = 0; // 0: as many as the events need
    bool allDayScrollBar = false;
    bool alwaysShowEventTime = false;
    bool workTimeOnly = false;
    bool rulerMinutes = false;
    bool dayHeader = true;
    int timeScaleMinutes = 30;
    // Week and month views
    bool weekCompressWeekends = true;
    bool singleColumn = false; // the week view's days in one column
    bool compressWeekends = true;
    bool hideWeekends = false;
    // Time grid
    bool timeGridWorkDaysOnly = false;
    bool timeGridWorkTimeOnly = false;
    // Year view
    bool yearAllDayOnly = false;
    // Mouse and events
    bool selectOnRightClick = false;
    bool eventsIntersection = true;       // events of one resource may overlap
    bool sharingBetweenResources = false; // an event may be moved to another resource
    // Resources
    Grouping grouping = Grouping::None;
    int resourcesPerPage = 0; // 0: all
    // Work time
    QTime workStart{8, 0};
    QTime workFinish{17, 0};
    // Look
    LookAndFeel lookAndFeel = LookAndFeel::Standard;
    bool nativeStyle = false;
};

// Colours a part of the view takes instead of its own (a style set through the "Stiller" menu).
struct ViewStyles {
    std::optional<QColor> events;
    std::optional<QColor> headers;
    std::optional<QColor> content;
    std::optional<QColor> selection;
    std::optional<QColor> resources;
    std::optional<QColor> groupSeparator;
    std::optional<QColor> allDayContainer;
    std::optional<QColor> timeRuler;
};

} // namespace yt::scheduler
