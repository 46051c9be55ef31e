#pragma once

#include "platform/app/modalwindow.h"

#include <memory>

namespace Ui
{
class LogoForm;
}
namespace yt::db
{
class Dataset;
}
namespace yt::sys
{
class WorkstationSettings;
}
namespace yt::ui
{
class DatasetBinding;
}

// The login window: the user check, the two workstation switches of the settings row ("Dili" in TEL3,
// "Bağlantı" in TEL1) and the workstation's role. An accepted login opens the operator choice and closes
// when it returns; a refused or cancelled one leaves `dm->OturumOnay` at 0. Created once and kept.
class TLogo : public yt::app::ModalWindow
{
    Q_OBJECT
public:
    explicit TLogo(const yt::sys::WorkstationSettings& settings, QWidget* parent = nullptr);
    ~TLogo() override;

    void TamamClick();
    void VazgecClick();
    void ClientClick();     // the picture button: the server-address window
    void CihazPanelClick(); // "Cihaz Bağlantı Ayarı Yapınız"
    void SqlPanelClick();   // "Sql", behind the access code

    Ui::LogoForm& form() const { return *m_ui; }

public slots:
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void postSwitches();
    void settleRole();

    const yt::sys::WorkstationSettings& m_settings;
    std::unique_ptr<Ui::LogoForm> m_ui;
    std::unique_ptr<yt::db::Dataset> m_koop;
    yt::ui::DatasetBinding* m_binding = nullptr;
};

extern TLogo* Logo;
