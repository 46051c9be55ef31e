#pragma once

#include "platform/app/modalwindow.h"

#include <QByteArray>

#include <memory>

namespace Ui
{
class FirmaForm;
}

// "Firma Bilgileri": one picture filling the window, the operator's picture (the settings record's
// LOGO); nothing else.
class Tfrmfirma : public yt::app::ModalWindow
{
    Q_OBJECT
public:
    explicit Tfrmfirma(const QByteArray& picture, QWidget* parent = nullptr);
    ~Tfrmfirma() override;

    bool hasPicture() const;

private:
    std::unique_ptr<Ui::FirmaForm> m_ui;
};

extern Tfrmfirma* frmfirma;
