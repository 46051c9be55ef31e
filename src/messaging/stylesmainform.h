#pragma once

#include "messaging/randevustorage.h"
#include "platform/app/modalwindow.h"
#include "platform/scheduler/eventstore.h"
#include "platform/scheduler/viewoptions.h"

#include <QHash>
#include <QPointer>
#include <QStringList>

#include <functional>
#include <memory>

class QAction;
class QMenu;
class QMenuBar;
class QPlainTextEdit;
class QTimer;

namespace Ui
{
class StylesMainFormBody;
}
namespace yt::db
{
class Transaction;
}
namespace yt::scheduler
{
class SchedulerView;
struct Occurrence;
struct TimeSelection;
} // namespace yt::scheduler

// "Randevu Tanım İşlemi": the appointment calendar over RANDEVU, with the program users whose HESAPNO
// is "True" as its resources. Every change is written through to the table in the shared
// transaction at once; closing the window commits it with retaining.
class TStylesMainForm : public yt::app::ModalWindow
{
    Q_OBJECT
public:
    // aboutFile: the text the captionless last menu item shows ("About.txt" beside the program).
    TStylesMainForm(yt::db::Transaction& transaction, QString aboutFile, QWidget* parent = nullptr);
    ~TStylesMainForm() override;

    yt::scheduler::SchedulerView& view() const { return *m_view; }
    yt::scheduler::EventStore& store() { return m_store; }
    QMenuBar& menuBar() const { return *m_menuBar; }
    // A menu command by its captions, "Görünüm/Ay", "Kaynaklar/Grupla/Kaynak".
    QAction* action(const QString& path) const;
    // The status line.
    QString statusText() const;
    // The information window of the last menu item, once it has been opened.
    QWidget* aboutWindow() const;

    // Asks for a file name: save or open, a title and name filters; empty when cancelled. The
    // chosen filter is written to *filter. Tests replace the file dialog.
    using FileAsker =
        std::function<QString(bool save, const QString& title, const QStringList& filters, QString* filter)>;
    void setFileAsker(FileAsker asker) { m_askFile = std::move(asker); }

    // The commands of the window, as the menus and the view run them.
    void newEvent(bool recurring);
    void editOccurrence(const yt::scheduler::Occurrence& occurrence);
    void deleteOccurrence(const yt::scheduler::Occurrence& occurrence);
    void dropOccurrence(const yt::scheduler::Occurrence& occurrence, const QDateTime& start,
                        const QDateTime& finish, const QString& resource);
    void exportEvents();
    void syncToFile();
    void syncFromFile();
    void goToDate();
    void editResourceLayout();
    void showAbout();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void done(int result) override;

private:
    void buildMenus();
    QAction* addToggle(QMenu* menu, const QString& path, bool checked, std::function<void(bool)> apply);
    QAction* addCommand(QMenu* menu, const QString& path, std::function<void()> run);
    void applyOptions(const std::function<void(yt::scheduler::ViewOptions&)>& change);
    void applyStyles();
    void applyNavigatorStyles();
    void setViewKind(int kind);
    void changed();
    void updateStatus();
    void updateResourceNavigator();
    void updateRangeLabel();
    bool overlapsAnother(const yt::scheduler::Occurrence& self, const QDateTime& start,
                         const QDateTime& finish, const QString& resource) const;
    void showContextMenu(const QPoint& globalPos);
    QString askFile(bool save, const QString& title, const QStringList& filters, QString* filter);
    void commitWrites();

    std::unique_ptr<Ui::StylesMainFormBody> m_ui;
    yt::db::Transaction& m_transaction;
    QString m_aboutFile;
    yt::messaging::RandevuStorage m_storage;
    yt::scheduler::EventStore m_store;
    yt::scheduler::SchedulerView* m_view;
    QMenuBar* m_menuBar;
    QHash<QString, QAction*> m_actions;
    QHash<QString, bool> m_styleMarks;
    QStringList m_allResources;
    QTimer* m_statusTimer;
    int m_shownCount = -1;
    QPointer<QPlainTextEdit> m_about;
    FileAsker m_askFile;
    bool m_shown = false;
    bool m_committed = false;
};
