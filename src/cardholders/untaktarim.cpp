#include "cardholders/untaktarim.h"

#include "cardholders/personnelimport.h"
#include "platform/app/errorbox.h"
#include "platform/app/messageservice.h"
#include "platform/sys/clock.h"
#include "platform/ui/barmanager.h"
#include "platform/ui/commandregistry.h"
#include "ui_untaktarim.h"

Tfrmaktarim* frmaktarim = nullptr;

namespace
{
const QString kCategory = QStringLiteral("Aktarım");
} // namespace

using yt::cardholders::ImportModuleEntry;

Tfrmaktarim::Tfrmaktarim(yt::db::Transaction& transaction, const QString& koopId, QWidget* parent,
                         const yt::app::AccessGuard& guard)
    : yt::app::ModalWindow(parent), m_ui(std::make_unique<Ui::AktarimForm>()), m_transaction(transaction),
      m_koopId(koopId), m_commands(new yt::ui::CommandRegistry(this)),
      m_bars(new yt::ui::BarManager(*m_commands, QStringLiteral("Tfrmaktarim"), this))
{
    frmaktarim = this;
    setWindowTitle(QStringLiteral("Aktarım Modülü"));
    m_ui->setupUi(body());
    setFocusProxy(m_ui->sicilNo);
    m_commands->add(QStringLiteral("VeriAktarimiBaslat"), QStringLiteral("Veri Aktarımı Başlat"), kCategory,
                    [this] { VeriAktarimiBaslat(); });
    m_commands->add(QStringLiteral("Kapat"), QStringLiteral("Kapat"), kCategory, [this] { close(); });
    m_bars->addBar(QStringLiteral("AnaMenu"), QStringLiteral("Ana Menü"), yt::ui::BarEdge::Top,
                   {QStringLiteral("VeriAktarimiBaslat"), QStringLiteral("Kapat")});
    addTopBar(m_bars->topDock());
    resize(900, 560);
    m_admitted = guard.stopping(ImportModuleEntry::title(), ImportModuleEntry::prompt(),
                                ImportModuleEntry::confirmation());
}

Tfrmaktarim::~Tfrmaktarim()
{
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
    using yt::cardholders::PastedColumn;
    const auto column = [](const QLabel* caption, const QPlainTextEdit* box) {
        return PastedColumn(caption->text(), box->toPlainText());
    };
    const yt::cardholders::ShortImportColumns columns{
        column(m_ui->sicilNoEtiket, m_ui->sicilNo), column(m_ui->departmanEtiket, m_ui->departman),
        column(m_ui->kartNoEtiket, m_ui->kartNo), column(m_ui->adEtiket, m_ui->ad),
        column(m_ui->soyadEtiket, m_ui->soyad)};
    yt::cardholders::CardRegistration cards(m_transaction, SBXPC1);
    yt::cardholders::PersonnelImport import(m_transaction, m_koopId, cards);
    const bool finished =
        yt::app::ErrorBox::guard([&] { import.importShort(columns, yt::sys::Clock::current().today()); });
    if (!finished)
        return;
    if (cards.failures() > 0)
        yt::app::Messages::warning(yt::cardholders::PersonnelImport::cardsFailedText(cards.failures()));
    else
        yt::app::Messages::plain(yt::cardholders::PersonnelImport::doneText());
    close();
}
