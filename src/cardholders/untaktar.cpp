#include "cardholders/untaktar.h"

#include "cardholders/personnelimport.h"
#include "platform/app/errorbox.h"
#include "platform/app/messageservice.h"
#include "platform/ui/barmanager.h"
#include "platform/ui/commandregistry.h"
#include "ui_untaktar.h"

Tfrmaktar* frmaktar = nullptr;

namespace
{
const QString kCategory = QStringLiteral("Aktarım");
} // namespace

using yt::cardholders::ImportModuleEntry;
using yt::cardholders::PersonnelImport;

Tfrmaktar::Tfrmaktar(yt::db::Transaction& transaction, const QString& koopId, QWidget* parent,
                     const yt::app::AccessGuard& guard)
    : yt::app::ModalWindow(parent), m_ui(std::make_unique<Ui::AktarForm>()), m_transaction(transaction),
      m_koopId(koopId), m_commands(new yt::ui::CommandRegistry(this)),
      m_bars(new yt::ui::BarManager(*m_commands, QStringLiteral("Tfrmaktar"), this))
{
    frmaktar = this;
    setWindowTitle(QStringLiteral("Data Alma Modülü"));
    m_ui->setupUi(body());
    setFocusProxy(m_ui->adi);
    m_commands->add(QStringLiteral("VeriAktarimiBaslat"), QStringLiteral("Veri Aktarımı Başlat"), kCategory,
                    [this] { VeriAktarimiBaslat(); });
    m_commands->add(QStringLiteral("Kapat"), QStringLiteral("Kapat"), kCategory, [this] { close(); });
    m_commands->add(QStringLiteral("Guncelle200"), QStringLiteral("200"), kCategory,
                    [this] { Guncelle200(); });
    m_commands->add(QStringLiteral("MiktarGuncelle"), QStringLiteral("Miktar Güncelle"), kCategory,
                    [this] { MiktarGuncelle(); });
    m_commands->add(QStringLiteral("GrupGuncelle"), QStringLiteral("Grup Güncelle"), kCategory,
                    [this] { GrupGuncelle(); });
    m_bars->addBar(QStringLiteral("AnaMenu"), QStringLiteral("Ana Menü"), yt::ui::BarEdge::Top,
                   {QStringLiteral("VeriAktarimiBaslat"), QStringLiteral("Kapat")});
    addTopBar(m_bars->topDock());
    resize(1200, 560);
    m_admitted = guard.stopping(ImportModuleEntry::title(), ImportModuleEntry::prompt(),
                                ImportModuleEntry::confirmation());
}

Tfrmaktar::~Tfrmaktar()
{
    if (frmaktar == this)
        frmaktar = nullptr;
}

namespace
{
QList<QPlainTextEdit*> boxes(const Ui::AktarForm& ui)
{
    return {ui.adi,   ui.soyadi, ui.parmakIziNo, ui.sirket,    ui.departman, ui.bolum,     ui.tcKimlik,
            ui.grubu, ui.cepTel, ui.tipi,        ui.baslangic, ui.bitis,     ui.kartSeriNo};
}
} // namespace

void Tfrmaktar::setColumnTexts(const QStringList& texts)
{
    const QList<QPlainTextEdit*> all = boxes(*m_ui);
    for (qsizetype i = 0; i < all.size(); ++i)
        all[i]->setPlainText(texts.value(i));
}

yt::cardholders::FullImportColumns Tfrmaktar::columns() const
{
    using yt::cardholders::PastedColumn;
    const auto column = [](const QLabel* caption, const QPlainTextEdit* box) {
        return PastedColumn(caption->text(), box->toPlainText());
    };
    const Ui::AktarForm& u = *m_ui;
    return {column(u.adiEtiket, u.adi),
            column(u.soyadiEtiket, u.soyadi),
            column(u.parmakIziNoEtiket, u.parmakIziNo),
            column(u.sirketEtiket, u.sirket),
            column(u.departmanEtiket, u.departman),
            column(u.bolumEtiket, u.bolum),
            column(u.tcKimlikEtiket, u.tcKimlik),
            column(u.grubuEtiket, u.grubu),
            column(u.cepTelEtiket, u.cepTel),
            column(u.tipiEtiket, u.tipi),
            column(u.baslangicEtiket, u.baslangic),
            column(u.bitisEtiket, u.bitis),
            column(u.kartSeriNoEtiket, u.kartSeriNo)};
}

void Tfrmaktar::VeriAktarimiBaslat()
{
    const yt::cardholders::FullImportColumns pasted = columns();
    yt::cardholders::CardRegistration cards(m_transaction, SBXPC1);
    PersonnelImport import(m_transaction, m_koopId, cards);
    if (!yt::app::ErrorBox::guard([&] { import.importFull(pasted); }))
        return;
    if (cards.failures() > 0)
        yt::app::Messages::warning(PersonnelImport::cardsFailedText(cards.failures()));
    else
        yt::app::Messages::plain(PersonnelImport::doneText());
}

template <typename Work> void Tfrmaktar::update(Work&& work)
{
    yt::cardholders::CardRegistration cards(m_transaction, SBXPC1);
    PersonnelImport import(m_transaction, m_koopId, cards);
    if (yt::app::ErrorBox::guard([&] { work(import); }))
        yt::app::Messages::plain(PersonnelImport::updatedText());
}

void Tfrmaktar::Guncelle200()
{
    const yt::cardholders::FullImportColumns pasted = columns();
    update([&](PersonnelImport& import) { import.updateDepartments(pasted); });
}

void Tfrmaktar::MiktarGuncelle()
{
    update([](PersonnelImport& import) { import.updateQuantities(); });
}

void Tfrmaktar::GrupGuncelle()
{
    const yt::cardholders::FullImportColumns pasted = columns();
    update([&](PersonnelImport& import) { import.updateGroups(pasted); });
}
