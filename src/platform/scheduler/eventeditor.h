#pragma once

#include "platform/app/modalwindow.h"
#include "platform/scheduler/schedulerevent.h"

#include <QStringList>

#include <memory>

namespace Ui
{
class EventEditorForm;
}

namespace yt::scheduler
{

// The event editor: caption, times, all day, location, message, resource, label colour, state,
// reminder and, for a series, its recurrence. "Tamam" checks the fields first and keeps the window
// open with a message when they do not make an event.
class EventEditor : public yt::app::ModalWindow
{
    Q_OBJECT
public:
    enum class Mode { Event, Occurrence }; // an occurrence has no recurrence of its own

    EventEditor(const SchedulerEvent& event, const QStringList& resources, Mode mode,
                QWidget* parent = nullptr);
    ~EventEditor() override;

    // The event as the fields hold it.
    SchedulerEvent event() const;

    void accept() override;

    // The label colours offered: colour text and caption.
    static QList<QPair<QString, QString>> labelColours();
    static QStringList stateNames();

private:
    void showChoice();
    void choiceChanged();
    void allDayChanged();

    std::unique_ptr<Ui::EventEditorForm> m_ui;
    SchedulerEvent m_event;
    Mode m_mode;
    bool m_keepStoredRule = false; // a stored rule text this program cannot read, left as it is
    bool m_filling = false;
};

// Why the fields do not make an event (empty when they do): a finish before the start, a
// recurrence rule that is refused (unless the rule is one kept as it was stored).
QString eventProblem(const SchedulerEvent& event, bool checkRule = true);

} // namespace yt::scheduler
