#pragma once

#include "platform/app/modalwindow.h"

#include <memory>

namespace Ui
{
class ClientForm;
}
namespace yt::db
{
class Dataset;
}
namespace yt::ui
{
class CommandRegistry;
}

// "Ana Makina Bağlantısı": the server address (`REGISTER`) of the first KOOPERATIF row of the file that
// `database` is on. An address makes the workstation a client at the next login.
class Tfrmclient : public yt::app::ModalWindow
{
    Q_OBJECT
public:
    explicit Tfrmclient(QWidget* parent = nullptr);
    ~Tfrmclient() override;

    void Kaydet();
    Ui::ClientForm& form() const { return *m_ui; }
    yt::ui::CommandRegistry& commands() const { return *m_commands; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<Ui::ClientForm> m_ui;
    std::unique_ptr<yt::db::Dataset> m_koop;
    yt::ui::CommandRegistry* m_commands;
};

extern Tfrmclient* frmclient;
