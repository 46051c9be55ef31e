#include "cardholders/untbeslenme.h"

#include "platform/app/enterileilerle.h"
#include "platform/db/dataset.h"
#include "platform/ui/commandregistry.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/datasetbinding.h"
#include "platform/ui/fieldlink.h"
#include "ui_untbeslenme.h"

#include <QHeaderView>

Tfrmbeslenme* frmbeslenme = nullptr;

Tfrmbeslenme::Tfrmbeslenme(yt::db::Transaction& transaction, int member, QWidget* parent)
    : MemberRecordWindow(transaction, member, yt::cardholders::dietEntries(), QStringLiteral("IBBESLENME"),
                         parent),
      m_ui(std::make_unique<Ui::BeslenmeForm>()), m_binding(new yt::ui::DatasetBinding(&entries(), this))
{
    frmbeslenme = this;
    setWindowTitle(QStringLiteral("Üye Beslenme ve Diyet Programı"));
    m_ui->setupUi(body());
    setMemberPanel(m_ui->uye);
    m_commands->add("BeslenmeRaporu", "Beslenme ve Diyet Raporu", QStringLiteral("Ana Menü"),
                    [this] { BeslenmeRaporu(); });
    addBar(QStringLiteral("Tfrmbeslenme"), {"BeslenmeRaporu"});

    const std::pair<QWidget*, const char*> editors[] = {{m_ui->sira, "SIRA"},
                                                        {m_ui->kartId, "KARTID"},
                                                        {m_ui->tarih, "TARIH"},
                                                        {m_ui->danisman, "ILGILIKISI"},
                                                        {m_ui->programAdi, "ISLEMTIPI"},
                                                        {m_ui->basKilo, "BASKILO"},
                                                        {m_ui->bitKilo, "BITKILO"},
                                                        {m_ui->kasOrani, "KASORANI"},
                                                        {m_ui->yagOrani, "YAGORANI"},
                                                        {m_ui->olculer, "OLCULER"},
                                                        {m_ui->aciklama, "ACIKLAMA"},
                                                        {m_ui->beslenmeMenu, "BESLENMEMENU"}};
    for (const auto& [editor, field] : editors)
        yt::ui::FieldLink::bind(editor, m_binding, QLatin1String(field));

    new yt::ui::DatasetGridLink(m_ui->grid, &entries());
    m_ui->grid->setColumns({{.field = "SIRA", .caption = "Sıra", .width = 50},
                            {.field = "TARIH", .caption = "İşlem Tarihi", .width = 90},
                            {.field = "ILGILIKISI", .caption = "Danışman", .width = 140},
                            {.field = "ISLEMTIPI", .caption = "Program Adı", .width = 150},
                            {.field = "BASKILO", .caption = "Başlangıç Kilo", .format = ",0.00", .width = 95},
                            {.field = "BITKILO", .caption = "Bitiş Kilo", .format = ",0.00", .width = 80},
                            {.field = "KASORANI", .caption = "Kas Oranı", .width = 80},
                            {.field = "YAGORANI", .caption = "Yağ Oranı", .width = 80},
                            {.field = "OLCULER", .caption = "Ölçüler", .width = 100},
                            {.field = "ACIKLAMA", .caption = "Açıklama", .width = 160}});
    m_ui->grid->view()->horizontalHeader()->setStretchLastSection(true);
    yt::app::EnterIleIlerle::install(this);
    resize(1040, 680);
}

// Must remain in this file, where Ui::BeslenmeForm is complete and the unique_ptr can delete it.
Tfrmbeslenme::~Tfrmbeslenme()
{
    // Another window of this kind may have become the global one since; it is then left in place.
    if (frmbeslenme == this)
        frmbeslenme = nullptr;
}

void Tfrmbeslenme::BeslenmeRaporu()
{
    preview(QStringLiteral("cardholders/beslenme_takip.rapor"));
}
