/*
 * Shows one picture stretched in a 640 by 480 window, with frmfirma naming the latest window built
 * until that window is destroyed.
 */
#include "shell/untfirma.h"

#include "platform/ui/picturebox.h"
#include "ui_untfirma.h"

Tfrmfirma* frmfirma = nullptr;

Tfrmfirma::Tfrmfirma(const QByteArray& picture, QWidget* parent)
    : yt::app::ModalWindow(parent), m_ui(std::make_unique<Ui::FirmaForm>())
{
    frmfirma = this;
    setWindowTitle(QStringLiteral("Firma Bilgileri"));
    m_ui->setupUi(body());
    m_ui->resim->setStretch(true);
    // Empty bytes are never handed to the picture box.
    if (!picture.isEmpty())
        m_ui->resim->setData(picture);
    resize(640, 480);
}

Tfrmfirma::~Tfrmfirma()
{
    if (frmfirma == this)
        frmfirma = nullptr;
}

bool Tfrmfirma::hasPicture() const
{
    return m_ui->resim->hasPicture();
}
