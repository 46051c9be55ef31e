/*
 * Imports card holders from five pasted columns and closes the window after a completed run. The
 * start command packs the boxes into a column set and passes a callback to the base class, whose
 * result decides whether the window closes.
 */
#include "cardholders/untaktarim.h"

#include "cardholders/personnelimport.h"
#include "platform/sys/clock.h"
#include "ui_untaktarim.h"

Tfrmaktarim* frmaktarim = nullptr;

Tfrmaktarim::Tfrmaktarim(yt::db::Transaction& transaction, const QString& koopId, QWidget* parent,
                         const yt::app::AccessGuard& guard)
    : ImportModuleWindow(transaction, koopId, QStringLiteral("Tfrmaktarim"), QStringLiteral("Aktarım Modülü"),
                         parent),
      m_ui(std::make_unique<Ui::AktarimForm>())
{
    frmaktarim = this;
    // Creates the boxes, so it must precede the focus proxy.
    m_ui->setupUi(body());
    setFocusProxy(m_ui->sicilNo);
    finishSetUp(QSize(900, 560), guard);
}

Tfrmaktarim::~Tfrmaktarim()
{
    // Leaves the global alone when a newer window has replaced it.
    if (frmaktarim == this)
        frmaktarim = nullptr;
}

void Tfrmaktarim::setColumnTexts(const QString& sicilNo, const QString& departman, const QString& kartNo,
                                 const QString& ad, const QString& soyad)
{
    m_ui->sicilNo->setPlainText(sicilNo);
    m_ui->departman->setPlainText(departman);
    m_ui->kartNo->setPlainText(kartNo);
    m_ui->ad->setPlainText(ad);
    m_ui->soyad->setPlainText(soyad);
}

void Tfrmaktarim::VeriAktarimiBaslat()
{
    // Matched by position: registration number, department, card, first name, surname.
    const yt::cardholders::ShortImportColumns columns{
        pastedColumn(m_ui->sicilNoEtiket, m_ui->sicilNo),
        pastedColumn(m_ui->departmanEtiket, m_ui->departman), pastedColumn(m_ui->kartNoEtiket, m_ui->kartNo),
        pastedColumn(m_ui->adEtiket, m_ui->ad), pastedColumn(m_ui->soyadEtiket, m_ui->soyad)};
    // The date is read when the callback runs, not when the window opens.
    const bool finished = importAndReport([&](yt::cardholders::PersonnelImport& import) {
        import.importShort(columns, yt::sys::Clock::current().today());
    });
    // An unfinished run keeps the window open with the pasted text still in its boxes.
    if (finished)
        close();
}
