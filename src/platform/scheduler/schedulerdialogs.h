#pragma once

#include "platform/app/modalwindow.h"
#include "platform/scheduler/viewoptions.h"

#include <QDate>
#include <QStringList>

#include <memory>

namespace Ui
{
class GoToDateForm;
class ResourceLayoutForm;
} // namespace Ui

namespace yt::scheduler
{

// The view captions, in the order of ViewKind.
QStringList viewCaptions();

// "Tarihe Git": a date and the view to show it in.
class GoToDateDialog : public yt::app::ModalWindow
{
    Q_OBJECT
public:
    GoToDateDialog(const QDate& date, ViewKind kind, QWidget* parent = nullptr);
    ~GoToDateDialog() override;
    QDate date() const;
    ViewKind viewKind() const;

private:
    std::unique_ptr<Ui::GoToDateForm> m_ui;
};

// The resource layout: which resources the view shows, in which order.
class ResourceLayoutDialog : public yt::app::ModalWindow
{
    Q_OBJECT
public:
    ResourceLayoutDialog(const QStringList& all, const QStringList& shown, QWidget* parent = nullptr);
    ~ResourceLayoutDialog() override;
    // Every resource in the chosen order.
    QStringList order() const;
    // The ticked ones, in that order.
    QStringList shown() const;

private:
    void moveCurrent(int step);
    std::unique_ptr<Ui::ResourceLayoutForm> m_ui;
};

} // namespace yt::scheduler
