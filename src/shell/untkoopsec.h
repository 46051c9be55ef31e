#pragma once

#include "platform/app/modalwindow.h"

#include <memory>

class QLabel;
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
class DataGrid;
}

// "Yemekhane Seçimi ": the operators of the local main file. Choosing one sets `dm->AktifKoopKodu` and
// points `database` at the operator's file where the workstation's role allows it. The window cannot be
// closed before an operator is chosen; once an operator's file has failed to open, closing it offers to
// end the program instead. Created once and kept.
class Tfrmkoopsec : public yt::app::ModalWindow
{
    Q_OBJECT
public:
    explicit Tfrmkoopsec(const yt::sys::WorkstationSettings& settings, QWidget* parent = nullptr);
    ~Tfrmkoopsec() override;

    // Chooses the grid's current row.
    void Sec();

    yt::db::Dataset& operators() const { return *m_koop; }
    yt::ui::DataGrid* grid() const { return m_grid; }

    // Asked when the window is closed without a choice after an operator's file failed to open.
    static QString leaveQuestion();

public slots:
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    const yt::sys::WorkstationSettings& m_settings;
    std::unique_ptr<yt::db::Dataset> m_koop;
    yt::ui::DataGrid* m_grid;
    bool m_openFailed = false;
};

extern Tfrmkoopsec* frmkoopsec;

// BLGLKODU as the code text: 3.0 gives "3".
QString koopKodu(const QVariant& blglkodu);
