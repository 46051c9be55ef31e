#pragma once

#include "platform/app/modalwindow.h"

#include <memory>

namespace Ui
{
class KoopForm;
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
class CommandRegistry;
class DatasetBinding;
} // namespace yt::ui

// "Yemek Firması Tanım": the operator rows of the file `database` is on, with the switches of the
// settings record and the e-mail settings. "Yeni Kayıt" adds an operator and creates its database file
// as a copy of the local main file.
class Tfrmkoop : public yt::app::ModalWindow
{
    Q_OBJECT
public:
    explicit Tfrmkoop(const yt::sys::WorkstationSettings& settings, QWidget* parent = nullptr);
    ~Tfrmkoop() override;

    void YeniKayit();
    void Kaydet();
    void Sil();
    void LogoEkle();
    void LogoSil();

    yt::db::Dataset& koop() const { return *m_koop; }
    Ui::KoopForm& form() const { return *m_ui; }
    yt::ui::CommandRegistry& commands() const { return *m_commands; }

    static QString yeniDatabaseMesaji() { return QStringLiteral("Yeni Database Yaratıldı."); }

private:
    void addCommands();
    void bindFields();
    void showRow();

    const yt::sys::WorkstationSettings& m_settings;
    std::unique_ptr<Ui::KoopForm> m_ui;
    std::unique_ptr<yt::db::Dataset> m_koop;
    yt::ui::DatasetBinding* m_binding;
    yt::ui::CommandRegistry* m_commands;
};

extern Tfrmkoop* frmkoop;
