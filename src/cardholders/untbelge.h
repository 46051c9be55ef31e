#pragma once

#include "platform/app/modalwindow.h"

#include <QString>

#include <memory>

namespace Ui
{
class BelgeForm;
}
namespace yt::db
{
class Dataset;
class Transaction;
} // namespace yt::db

// "Belgeler": the seven documents a member has handed in ("Evet" or "Hayır" in BELGE1 to BELGE7) of the
// card holder whose key is BelgeKartSira. The row is put in edit state when the window is shown;
// "Kaydet" posts it without a commit (the next commit-retain of the shared transaction keeps it), and
// "Vazgeç" or closing drops what was not saved.
class Tfrmbelge : public yt::app::ModalWindow
{
    Q_OBJECT
public:
    Tfrmbelge(yt::db::Transaction& transaction, const QString& belgeKartSira, QWidget* parent = nullptr);
    ~Tfrmbelge() override;

    void Kaydet();
    void Vazgec();

    // The offered answers.
    static QStringList answers();

    yt::db::Dataset& member() const { return *m_member; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<Ui::BelgeForm> m_ui;
    std::unique_ptr<yt::db::Dataset> m_member;
    bool m_shown = false;
};

extern Tfrmbelge* frmbelge;
