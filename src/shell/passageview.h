#pragma once

#include <QList>
#include <QObject>
#include <QString>

#include <memory>

class QAction;
class QLabel;
class QLineEdit;
class QWidget;
namespace yt::db
{
class Dataset;
class Transaction;
} // namespace yt::db
namespace yt::ui
{
class DataGrid;
class DatasetGridLink;
class PictureBox;
} // namespace yt::ui
namespace yt::passage
{
class BalanceFields;
class MealTicketPrinter;
} // namespace yt::passage

// The body of the main window: the passage grid over IBISLEM (newest first, read in blocks), the fields
// and the photo of the current passage, the terminal list over IBBAGLAN, the hidden balance panel, the
// meal ticket and "Satır Sil". Builds its widgets into the main window's areas.
class PassageView : public QObject
{
    Q_OBJECT
public:
    struct Areas {
        QWidget* photo = nullptr;
        QWidget* fields = nullptr;
        QWidget* terminals = nullptr;
        QWidget* grid = nullptr;
    };

    PassageView(yt::db::Transaction& transaction, yt::db::Dataset* passages, yt::db::Dataset* terminals,
                QLabel* title, const Areas& areas, QObject* parent = nullptr);
    ~PassageView() override;

    // The balance fields of the current passage's card holder.
    void KONTROLClick();
    // The meal ticket of the current passage.
    void yemekfisibasClick();
    // Runs on every change of the current passage row: the photo.
    void dsislemDataChange();
    // Deletes the passage row that is current when the command is chosen, after the question.
    void SatrSil1Click();

    yt::passage::BalanceFields& balancePanel() { return *m_balance; }
    yt::passage::MealTicketPrinter& ticketPrinter() { return *m_tickets; }
    yt::ui::DataGrid* passageGrid() const { return m_grid; }
    yt::ui::DataGrid* terminalGrid() const { return m_terminalGrid; }
    yt::ui::DatasetGridLink* passageLink() const { return m_link; }
    yt::ui::PictureBox* photo() const { return m_photo; }
    QWidget* balanceWidget() const { return m_balanceWidget; }

private:
    void buildGrid(QWidget* area);
    void buildTerminalList(QWidget* area);
    void buildFields(QWidget* area);
    void buildBalancePanel(QWidget* area);
    void showCurrentPassage();
    void showPhotoFile(const QString& file);

    yt::db::Transaction& m_transaction;
    yt::db::Dataset* m_passages;
    yt::db::Dataset* m_terminals;
    QLabel* m_title;
    yt::ui::DataGrid* m_grid = nullptr;
    yt::ui::DatasetGridLink* m_link = nullptr;
    yt::ui::DataGrid* m_terminalGrid = nullptr;
    struct Field {
        QLineEdit* edit;
        QString name;
        QString format;
    };
    QList<Field> m_fields; // the current passage's boxes
    yt::ui::PictureBox* m_photo = nullptr;
    QWidget* m_balanceWidget = nullptr;
    std::unique_ptr<yt::passage::BalanceFields> m_balance;
    std::unique_ptr<yt::passage::MealTicketPrinter> m_tickets;
    bool m_posting = false;
};
