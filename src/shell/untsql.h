#pragma once

#include "platform/app/modalwindow.h"

#include <memory>

namespace Ui
{
class SqlForm;
}
namespace yt::db
{
class Transaction;
}
namespace yt::ui
{
class CommandRegistry;
}
class SqlConsole;

// "SQL Ekranı": runs the statement typed into it on the current database file. It shows no result.
class Tfrmsql : public yt::app::ModalWindow
{
    Q_OBJECT
public:
    // On `database` and `Tr1` of dm.
    explicit Tfrmsql(QWidget* parent = nullptr);
    explicit Tfrmsql(yt::db::Transaction& transaction, QWidget* parent = nullptr);
    ~Tfrmsql() override;

    // The bottom bar's commands; a database error shows the database's message.
    void SqlCalistir();
    void Commit();
    void Vazgec();
    void YeniSqller();

    Ui::SqlForm& form() const { return *m_ui; }
    yt::ui::CommandRegistry& commands() const { return *m_commands; }

private:
    std::unique_ptr<Ui::SqlForm> m_ui;
    std::unique_ptr<SqlConsole> m_console;
    yt::ui::CommandRegistry* m_commands;
};
