/*
 * Puts a text box and a bottom bar of commands in front of SqlConsole. The handlers that reach the
 * database run inside ErrorBox::guard, so a statement that throws does not take the window down
 * and its text can be corrected.
 */
#include "shell/untsql.h"

#include "platform/app/errorbox.h"
#include "platform/ui/barmanager.h"
#include "platform/ui/commandregistry.h"
#include "shell/dmpas.h"
#include "shell/sqlconsole.h"

#include "ui_untsql.h"

Tfrmsql::Tfrmsql(QWidget* parent) : Tfrmsql(*dm->Tr1, parent) {}

// The console keeps a reference to the transaction, so the transaction must outlive this window.
Tfrmsql::Tfrmsql(yt::db::Transaction& transaction, QWidget* parent)
    : yt::app::ModalWindow(parent), m_ui(std::make_unique<Ui::SqlForm>()),
      m_console(std::make_unique<SqlConsole>(transaction)), m_commands(new yt::ui::CommandRegistry(this))
{
    setObjectName(QStringLiteral("frmsql"));
    setWindowTitle(QStringLiteral("SQL Ekranı"));
    m_ui->setupUi(body());

    const QString category = QStringLiteral("SQL Ekranı");
    const auto add = [&](const QString& id, const QString& caption, void (Tfrmsql::*handler)()) {
        // The inner lambda copies the handler pointer, since it runs long after the constructor's
        // locals are gone.
        m_commands->add(id, caption, category, [this, handler] { (this->*handler)(); });
    };
    add(QStringLiteral("SqlCalistir"), QStringLiteral("SQL Çalıştır"), &Tfrmsql::SqlCalistir);
    add(QStringLiteral("Commit"), QStringLiteral("Commit"), &Tfrmsql::Commit);
    add(QStringLiteral("Vazgec"), QStringLiteral("Vazgeç"), &Tfrmsql::Vazgec);
    add(QStringLiteral("YeniSqller"), QStringLiteral("Yeni SQL ler"), &Tfrmsql::YeniSqller);
    auto* bars = new yt::ui::BarManager(*m_commands, QStringLiteral("frmsql"), this);
    bars->addBar(QStringLiteral("alt"), category, yt::ui::BarEdge::Bottom,
                 {QStringLiteral("SqlCalistir"), QStringLiteral("Commit"), QStringLiteral("Vazgec"),
                  QStringLiteral("YeniSqller")});
    addBottomBar(bars->bottomDock());
}

Tfrmsql::~Tfrmsql() = default;

void Tfrmsql::SqlCalistir()
{
    // The whole text goes out as one statement; a selection in the box makes no difference.
    const QString statement = m_ui->memSql->toPlainText();
    yt::app::ErrorBox::guard([&] { m_console->run(statement); });
}

void Tfrmsql::Commit()
{
    yt::app::ErrorBox::guard([&] { m_console->commit(); });
}

void Tfrmsql::Vazgec()
{
    // Closes the window and rolls nothing back; statements that ran successfully were already
    // committed by run().
    close();
}

void Tfrmsql::YeniSqller()
{
    yt::app::ErrorBox::guard([&] { m_console->yeniSqller(); });
}
