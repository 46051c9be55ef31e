/*
 * Fills a form from a SchedulerEvent and reads a changed copy back from its widgets. The
 * recurrence lives in the rule text field: showChoice sets the frequency, interval, weekday and
 * end widgets from it when the window opens, and choiceChanged writes it anew when one of them
 * changes. m_filling stops choiceChanged while showChoice sets widgets, and m_keepStoredRule
 * carries an unreadable stored rule through unchanged. accept passes the result of event() to
 * eventProblem and closes only if that finds nothing.
 */
#include "platform/scheduler/eventeditor.h"

#include "platform/app/messageservice.h"
#include "platform/scheduler/recurrencerule.h"
#include "ui_eventeditor.h"

#include <QCheckBox>

namespace yt::scheduler
{
namespace
{
const int kReminderMinutes[] = {0, 5, 10, 15, 30, 60, 120, 240, 1440, 2880};

// Uses the largest unit that divides evenly: 2880 gives 2 days, 120 gives 2 hours, but 90 stays 90
// minutes.
QString minutesText(int minutes)
{
    if (minutes >= 1440 && minutes % 1440 == 0)
        return QStringLiteral("%1 gün önce").arg(minutes / 1440);
    if (minutes >= 60 && minutes % 60 == 0)
        return QStringLiteral("%1 saat önce").arg(minutes / 60);
    return QStringLiteral("%1 dakika önce").arg(minutes);
}
} // namespace

// The colour texts must be lower case, since the constructor looks up the event's colour in lower
// case.
QList<QPair<QString, QString>> EventEditor::labelColours()
{
    return {{QString(), QStringLiteral("Yok")},
            {QStringLiteral("#ff8080"), QStringLiteral("Önemli")},
            {QStringLiteral("#80a0ff"), QStringLiteral("İş")},
            {QStringLiteral("#80e080"), QStringLiteral("Kişisel")},
            {QStringLiteral("#ffff80"), QStringLiteral("Tatil")},
            {QStringLiteral("#ffc080"), QStringLiteral("Katılım gerekli")},
            {QStringLiteral("#c0c0c0"), QStringLiteral("Seyahat")},
            {QStringLiteral("#c080ff"), QStringLiteral("Hazırlık gerekli")},
            {QStringLiteral("#80ffff"), QStringLiteral("Doğum günü")},
            {QStringLiteral("#e0c0a0"), QStringLiteral("Telefon görüşmesi")}};
}

// The position in this list is the state number kept in the event, so a new order would change
// what existing events mean.
QStringList EventEditor::stateNames()
{
    return {QStringLiteral("Boş"), QStringLiteral("Belirsiz"), QStringLiteral("Meşgul"),
            QStringLiteral("Dışarıda")};
}

EventEditor::EventEditor(const SchedulerEvent& event, const QStringList& resources, Mode mode,
                         QWidget* parent)
    : yt::app::ModalWindow(parent), m_ui(std::make_unique<Ui::EventEditorForm>()), m_event(event),
      m_mode(mode)
{
    setObjectName(QStringLiteral("EventEditor"));
    setWindowTitle(event.id ? QStringLiteral("Randevu") : QStringLiteral("Yeni Randevu"));
    m_ui->setupUi(body());
    m_filling = true;
    m_ui->caption->setText(event.caption);
    m_ui->location->setText(event.location);
    m_ui->message->setPlainText(event.message);
    m_ui->allDay->setChecked(event.isAllDay());
    m_ui->startDate->setDate(event.start.date());
    m_ui->startTime->setTime(event.start.time());
    // An all-day event finishes at midnight after its last day. One that covers only the 5th
    // finishes on the 6th at 0:00 and is shown here as ending on the 5th; event() adds the day
    // back.
    const QDateTime shownFinish = event.isAllDay() ? event.finish.addDays(-1) : event.finish;
    m_ui->finishDate->setDate(shownFinish.date());
    m_ui->finishTime->setTime(event.isAllDay() ? QTime(0, 0) : event.finish.time());
    m_ui->resource->addItem(QString());
    m_ui->resource->addItems(resources);
    // A resource missing from the list is added, so that saving the event does not lose it.
    if (m_ui->resource->findText(event.resourceId) < 0)
        m_ui->resource->addItem(event.resourceId);
    m_ui->resource->setCurrentIndex(qMax(0, m_ui->resource->findText(event.resourceId)));
    m_ui->state->addItems(stateNames());
    m_ui->state->setCurrentIndex(qBound(0, event.state, 3));
    for (const auto& [colour, caption] : labelColours())
        m_ui->labelColor->addItem(caption, colour);
    int colourAt = m_ui->labelColor->findData(event.labelColor.toLower());
    // An unlisted colour gets an entry of its own, in its original spelling, so that it too
    // survives saving.
    if (colourAt < 0) {
        m_ui->labelColor->addItem(event.labelColor, event.labelColor);
        colourAt = m_ui->labelColor->count() - 1;
    }
    m_ui->labelColor->setCurrentIndex(colourAt);
    for (const int minutes : kReminderMinutes)
        m_ui->reminderMinutes->addItem(minutesText(minutes), minutes);
    // Other lead times, such as 45 minutes, are added at the end of the list.
    if (m_ui->reminderMinutes->findData(event.reminderMinutes) < 0)
        m_ui->reminderMinutes->addItem(minutesText(event.reminderMinutes), event.reminderMinutes);
    m_ui->reminder->setChecked(event.hasReminder());
    // Without a reminder the list stands at 15 minutes, ready for when the box is ticked.
    m_ui->reminderMinutes->setCurrentIndex(
        m_ui->reminderMinutes->findData(event.hasReminder() ? event.reminderMinutes : 15));
    m_ui->frequency->addItems({QStringLiteral("Günlük"), QStringLiteral("Haftalık"), QStringLiteral("Aylık"),
                               QStringLiteral("Yıllık")});
    m_ui->until->setDate(event.start.date().addMonths(1));

    m_ui->recurrenceBox->setVisible(mode == Mode::Event);
    m_ui->recurrenceBox->setChecked(!event.recurrenceInfo.isEmpty());
    if (!event.recurrenceInfo.isEmpty()) {
        QString why;
        // A rule that can be read but that choiceOf cannot express still appears as text; the
        // widgets then keep their initial values.
        if (RecurrenceRule::parse(event.recurrenceInfo, &why)) {
            m_ui->ruleText->setText(QString::fromLatin1(event.recurrenceInfo));
            showChoice();
        } else {
            // The text field stays empty here. The flag makes event() leave the stored bytes alone
            // and accept() skip the rule check, until the user types a rule or changes one of the
            // recurrence widgets.
            m_keepStoredRule = true;
            m_ui->ruleNote->setText(
                QStringLiteral("Kayıtlı tekrar bilgisi okunamıyor (%1). Kural yazılmazsa olduğu "
                               "gibi kalır; randevu bir kez gösterilir.")
                    .arg(why));
        }
    } else {
        // The text is filled in even though the box is off, so ticking it gives a rule at once;
        // event() drops the rule while the box stays off.
        RecurrenceChoice choice;
        choice.weekDays = {event.start.date().dayOfWeek()};
        m_ui->ruleText->setText(QString::fromLatin1(ruleText(choice)));
        showChoice();
    }
    m_filling = false;

    const auto changed = [this] { choiceChanged(); };
    connect(m_ui->frequency, &QComboBox::currentIndexChanged, this, changed);
    connect(m_ui->interval, &QSpinBox::valueChanged, this, changed);
    connect(m_ui->count, &QSpinBox::valueChanged, this, changed);
    connect(m_ui->until, &QDateEdit::dateChanged, this, changed);
    for (QRadioButton* end : {m_ui->endNever, m_ui->endCount, m_ui->endDate})
        connect(end, &QRadioButton::toggled, this, changed);
    // The check boxes are found by name, day1 to day7, numbered like QDate::dayOfWeek with Monday
    // as 1. If one is renamed in the form, findChild returns null and showChoice and choiceChanged
    // would crash.
    for (int day = 1; day <= 7; ++day)
        connect(findChild<QCheckBox*>(QStringLiteral("day%1").arg(day)), &QCheckBox::toggled, this, changed);
    // textEdited reports only the user's typing, not the setText calls in choiceChanged.
    connect(m_ui->ruleText, &QLineEdit::textEdited, this, [this] {
        m_keepStoredRule = false;
        m_ui->ruleNote->clear();
    });
    connect(m_ui->allDay, &QCheckBox::toggled, this, &EventEditor::allDayChanged);
    connect(m_ui->tamam, &QPushButton::clicked, this, &EventEditor::accept);
    connect(m_ui->vazgec, &QPushButton::clicked, this, &QDialog::reject);
    // The box was set before its signal was connected, so the time fields are brought into line
    // here.
    allDayChanged();
    ModalWindow::noDefaultButtons(this);
    resize(560, 520);
}

// Defined here because unique_ptr needs the complete form class to delete it, and the header only
// declares that class.
EventEditor::~EventEditor() = default;

void EventEditor::showChoice()
{
    const std::optional<RecurrenceChoice> choice = choiceOf(m_ui->ruleText->text().toLatin1());
    if (!choice)
        return;
    // The earlier value is put back at the end, so a call from the constructor does not end the
    // constructor's own filling.
    const bool filling = m_filling;
    m_filling = true;
    m_ui->frequency->setCurrentIndex(int(choice->frequency));
    m_ui->interval->setValue(choice->interval);
    for (int day = 1; day <= 7; ++day)
        findChild<QCheckBox*>(QStringLiteral("day%1").arg(day))->setChecked(choice->weekDays.contains(day));
    m_ui->endNever->setChecked(choice->end == RecurrenceChoice::End::Never);
    m_ui->endCount->setChecked(choice->end == RecurrenceChoice::End::AfterCount);
    m_ui->endDate->setChecked(choice->end == RecurrenceChoice::End::ByDate);
    m_ui->count->setValue(choice->count);
    // A rule without an end date leaves the suggested one, a month after the start.
    if (choice->until.isValid())
        m_ui->until->setDate(choice->until);
    m_filling = filling;
}

// Builds the whole rule from the widgets, so a rule typed by hand is replaced as soon as one of
// them changes.
void EventEditor::choiceChanged()
{
    if (m_filling)
        return;
    RecurrenceChoice choice;
    choice.frequency = RecurrenceChoice::Frequency(m_ui->frequency->currentIndex());
    choice.interval = m_ui->interval->value();
    for (int day = 1; day <= 7; ++day)
        if (findChild<QCheckBox*>(QStringLiteral("day%1").arg(day))->isChecked())
            choice.weekDays << day;
    choice.end = m_ui->endCount->isChecked()  ? RecurrenceChoice::End::AfterCount
                 : m_ui->endDate->isChecked() ? RecurrenceChoice::End::ByDate
                                              : RecurrenceChoice::End::Never;
    choice.count = m_ui->count->value();
    choice.until = m_ui->until->date();
    m_ui->ruleText->setText(QString::fromLatin1(ruleText(choice)));
    m_keepStoredRule = false;
    m_ui->ruleNote->clear();
}

// The times are only disabled, not cleared, so they are still there when the box is unticked.
void EventEditor::allDayChanged()
{
    const bool allDay = m_ui->allDay->isChecked();
    m_ui->startTime->setEnabled(!allDay);
    m_ui->finishTime->setEnabled(!allDay);
}

// Starts from a copy of the original event, so whatever the form does not show, such as the id, is
// kept.
SchedulerEvent EventEditor::event() const
{
    SchedulerEvent e = m_event;
    e.caption = m_ui->caption->text();
    e.location = m_ui->location->text();
    e.message = m_ui->message->toPlainText().left(200);
    const bool allDay = m_ui->allDay->isChecked();
    // Only these two bits are cleared and set again; the other options stay as they were.
    e.options = (e.options & ~(AllDay | Reminder)) | (allDay ? AllDay : 0) |
                (m_ui->reminder->isChecked() ? Reminder : 0);
    if (allDay) {
        e.start = wallClock(m_ui->startDate->date());
        e.finish = wallClock(m_ui->finishDate->date().addDays(1));
    } else {
        e.start = wallClock(m_ui->startDate->date(), m_ui->startTime->time());
        e.finish = wallClock(m_ui->finishDate->date(), m_ui->finishTime->time());
    }
    e.resourceId = m_ui->resource->currentText();
    e.state = m_ui->state->currentIndex();
    // The colour text is the entry's data; its visible caption would be wrong here.
    e.labelColor = m_ui->labelColor->currentData().toString();
    e.reminderMinutes = m_ui->reminder->isChecked() ? m_ui->reminderMinutes->currentData().toInt() : 0;
    // If neither branch runs, the copy still holds the unreadable rule just as it was stored.
    if (m_mode == Mode::Occurrence || !m_ui->recurrenceBox->isChecked())
        e.recurrenceInfo.clear();
    else if (!m_keepStoredRule)
        e.recurrenceInfo = m_ui->ruleText->text().trimmed().toLatin1();
    return e;
}

void EventEditor::accept()
{
    // A kept rule is known to fail parsing, so checking it would make the event impossible to
    // save.
    const QString problem = eventProblem(event(), !m_keepStoredRule);
    if (!problem.isEmpty()) {
        yt::app::Messages::warning(problem);
        return;
    }
    ModalWindow::accept();
}

// Returns the first problem found. Validity comes first, because comparing invalid times means
// nothing; a finish equal to the start is allowed.
QString eventProblem(const SchedulerEvent& event, bool checkRule)
{
    if (!event.start.isValid() || !event.finish.isValid())
        return QStringLiteral("Başlangıç ve bitiş zamanı geçerli bir tarih ve saat olmalı.");
    if (event.finish < event.start)
        return QStringLiteral("Bitiş zamanı başlangıç zamanından önce olamaz.");
    if (!event.recurrenceInfo.isEmpty() && checkRule) {
        QString why;
        if (!RecurrenceRule::parse(event.recurrenceInfo, &why))
            return QStringLiteral("Tekrar kuralı kabul edilmedi: %1").arg(why);
    }
    return {};
}

} // namespace yt::scheduler
