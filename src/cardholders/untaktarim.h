#pragma once

#include "cardholders/importmodulewindow.h"

#include <memory>

namespace Ui
{
class AktarimForm;
}

// "Aktarım Modülü": card holders from five pasted columns (registration number, department, card,
// first name, surname), their cards registered on every terminal.
class Tfrmaktarim : public ImportModuleWindow
{
    Q_OBJECT
public:
    Tfrmaktarim(yt::db::Transaction& transaction, const QString& koopId, QWidget* parent = nullptr,
                const yt::app::AccessGuard& guard = yt::app::AccessGuard());
    ~Tfrmaktarim() override;

    // "Veri Aktarımı Başlat"; the window closes itself once every line is stored.
    void VeriAktarimiBaslat() override;
    void setColumnTexts(const QString& sicilNo, const QString& departman, const QString& kartNo,
                        const QString& ad, const QString& soyad);

private:
    std::unique_ptr<Ui::AktarimForm> m_ui;
};

extern Tfrmaktarim* frmaktarim;
