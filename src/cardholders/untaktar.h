#pragma once

#include "cardholders/importmodulewindow.h"

#include <memory>

namespace Ui
{
class AktarForm;
}
namespace yt::cardholders
{
struct FullImportColumns;
}

// "Data Alma Modülü": card holders from thirteen pasted columns, their cards registered on every
// terminal, and three update commands on the listed persons ("200", "Miktar Güncelle", "Grup
// Güncelle", in the bar manager but on no bar).
class Tfrmaktar : public ImportModuleWindow
{
    Q_OBJECT
public:
    Tfrmaktar(yt::db::Transaction& transaction, const QString& koopId, QWidget* parent = nullptr,
              const yt::app::AccessGuard& guard = yt::app::AccessGuard());
    ~Tfrmaktar() override;

    // "Veri Aktarımı Başlat"; the window stays open.
    void VeriAktarimiBaslat() override;
    void Guncelle200();
    void MiktarGuncelle();
    void GrupGuncelle();
    // The boxes in the order of the window, from "Adı" to "Kart Seri No".
    void setColumnTexts(const QStringList& texts);

private:
    yt::cardholders::FullImportColumns columns() const;
    // An update run, reported with "Veri Güncelleme Tamamlandı".
    void update(const Work& work);

    std::unique_ptr<Ui::AktarForm> m_ui;
};

extern Tfrmaktar* frmaktar;
