#include "messaging/unttelefon.h"

#include "cardholders/recordcommands.h"
#include "messaging/phonecalls.h"
#include "messaging/untraportelefon.h"
#include "platform/app/enterileilerle.h"
#include "platform/app/launcher.h"
#include "platform/app/messageservice.h"
#include "platform/db/dataset.h"
#include "platform/db/keys.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/sys/clock.h"
#include "platform/ui/barmanager.h"
#include "platform/ui/commandregistry.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/datasetbinding.h"
#include "platform/ui/definitioncombo.h"
#include "platform/ui/fieldlink.h"
#include "platform/ui/nullabledateedit.h"
#include "ui_unttelefon.h"

#include <QLineEdit>

Tfrmtelefon* frmtelefon = nullptr;

namespace
{
const QString kCategory = QStringLiteral("Telefon Görüşmesi");
} // namespace

Tfrmtelefon::Tfrmtelefon(yt::db::Transaction& transaction, const QString& islemAd, const QString& islemTip,
                         QWidget* parent)
    : yt::app::ModalWindow(parent), m_ui(std::make_unique<Ui::TelefonForm>()), m_transaction(transaction),
      m_islemAd(islemAd), m_islemTip(islemTip), m_calls(std::make_unique<yt::db::Dataset>(transaction)),
      m_members(std::make_unique<yt::db::Dataset>(transaction)),
      m_table(*m_calls, QStringLiteral("ISLEM"), QStringLiteral("SIRAKOD")),
      m_binding(new yt::ui::DatasetBinding(m_calls.get(), this)),
      m_commands(new yt::ui::CommandRegistry(this)),
      m_bars(new yt::ui::BarManager(*m_commands, QStringLiteral("Tfrmtelefon"), this))
{
    frmtelefon = this;
    setWindowTitle(QStringLiteral("Telefon Görüşmesi"));
    m_ui->setupUi(body());
    addCommands();
    addTopBar(m_bars->topDock());

    m_calls->setObjectName(QStringLiteral("IBISLEM"));
    m_calls->setTable(QStringLiteral("ISLEM"));
    m_calls->setFilter(QStringLiteral("ISLEMAD = :ISLEMAD"));
    m_calls->setParameter(QStringLiteral("ISLEMAD"), m_islemAd);
    m_calls->setOrderBy(QStringLiteral("SIRAKOD"));
    m_members->setObjectName(QStringLiteral("IBKART"));
    m_members->setTable(QStringLiteral("KART"));
    m_members->setOrderBy(QStringLiteral("SIRA"));

    m_ui->ILGILIKISIAD->setFreeText(true);
    m_ui->ILGILIKISIAD->lineEdit()->setMaxLength(100);
    using yt::ui::FieldLink;
    for (const char* field :
         {"TARIH", "ISLEMAD", "ADI", "SOYADI", "GORUSULENKISI", "FAX", "ILGILIKISIAD", "ACIKLAMA"}) {
        QWidget* editor = body()->findChild<QWidget*>(QLatin1String(field));
        FieldLink::bind(editor, m_binding, QLatin1String(field));
    }
    setUpGrids();

    m_calls->open();
    m_members->open();
    fillUsers();
    if (m_calls->isEmpty())
        Yeni();
    else
        m_calls->last();
    yt::app::EnterIleIlerle::install(this);
    resize(1250, 680);
}

Tfrmtelefon::~Tfrmtelefon()
{
    m_calls->close(); // an unposted new call is dropped
    m_members->close();
    if (frmtelefon == this)
        frmtelefon = nullptr;
}

void Tfrmtelefon::addCommands()
{
    yt::cardholders::addMoveCommands(*m_commands, m_table,
                                     {"İlk Kayıt", "Önceki kayıt", "Sonraki Kayıt", "Son Kayıt"}, kCategory);
    m_commands->add("Yeni", "Yeni", kCategory, [this] { Yeni(); });
    m_commands->add("BilgileriKaydet", "Bilgileri Kaydet", kCategory, [this] { BilgileriKaydet(); });
    m_commands->add("UyeKaydiniSil", "Üye Kaydını Sil", kCategory, [this] { UyeKaydiniSil(); });
    m_commands->add("TelefonListesi", "Telefon Listesi", kCategory, [this] { TelefonListesi(); });
    m_commands->add("Kapat", "Kapat", kCategory, [this] { close(); });
    m_bars->addBar("AnaMenu", "Ana Menü", yt::ui::BarEdge::Top,
                   {"Ilk", "Once", "Sonra", "Son", "Yeni", "BilgileriKaydet", "UyeKaydiniSil",
                    "TelefonListesi", "Kapat"});
}

void Tfrmtelefon::setUpGrids()
{
    new yt::ui::DatasetGridLink(m_ui->grid, m_calls.get());
    m_ui->grid->setReadOnly(true);
    // The number of a call is kept in FAX; TEL is a passage's column that calls never fill.
    m_ui->grid->setColumns({{.field = "SIRAKOD", .caption = "Sıra", .width = 50},
                            {.field = "TARIH", .caption = "İşlem Tarihi", .width = 85},
                            {.field = "ISLEMAD", .caption = "İşlem Adı", .width = 160},
                            {.field = "UYEKOD", .caption = "Üye Kodu", .width = 65},
                            {.field = "ADI", .caption = "Ad Soyad", .width = 150},
                            {.field = "SOYADI", .caption = "Program Adı", .width = 100},
                            {.field = "FAX", .caption = "Telefon", .width = 100},
                            {.field = "ILGILIKISIAD", .caption = "İşlemi Yapan", .width = 120},
                            {.field = "GORUSULENKISI", .caption = "Görüşülen Kişi", .width = 120},
                            {.field = "ACIKLAMA", .caption = "Konu", .width = 200}});

    new yt::ui::DatasetGridLink(m_ui->uyeler, m_members.get());
    m_ui->uyeler->setReadOnly(true);
    m_ui->uyeler->setColumns({{.field = "CARIKODU", .caption = "Üye No", .width = 60},
                              {.field = "TCKIMLIKNO", .caption = "Tc Kimlik No", .width = 100},
                              {.field = "ADI", .caption = "Adı", .width = 110},
                              {.field = "SOYADI", .caption = "Soyadı", .width = 110}});
    connect(m_ui->uyeler, &yt::ui::DataGrid::rowDoubleClicked, this, &Tfrmtelefon::UyeSec);
}

void Tfrmtelefon::fillUsers()
{
    // "İşlemi Yapan" offers the program users and takes any typed name.
    QStringList users;
    yt::db::Query q(m_transaction, QStringLiteral("select AD, SOYAD from PERSONEL order by SIRA"));
    q.execute();
    while (q.next())
        users << (q.value(0).toString() + u' ' + q.value(1).toString()).trimmed();
    m_ui->ILGILIKISIAD->fill(users);
}

void Tfrmtelefon::Yeni()
{
    m_calls->append();
    m_calls->setValue(QStringLiteral("SIRAKOD"),
                      yt::db::nextKey(m_transaction, QStringLiteral("ISLEM"), QStringLiteral("SIRAKOD")));
    m_calls->setValue(QStringLiteral("ISLEMAD"), m_islemAd);
    m_calls->setValue(QStringLiteral("ISLEMTIPI"), m_islemTip);
    m_calls->setValue(QStringLiteral("TARIH"), yt::sys::Clock::current().today());
    m_ui->TARIH->setFocus();
}

void Tfrmtelefon::UyeSec(int memberRow)
{
    if (!m_members->moveTo(memberRow))
        return;
    if (m_calls->currentRow() < 0 && m_calls->state() != yt::db::Dataset::State::Insert)
        return;
    if (m_calls->state() == yt::db::Dataset::State::Browse)
        m_calls->edit();
    const QVariantMap columns =
        yt::messaging::callMemberColumns(m_members->value(QStringLiteral("SIRA")).toDouble(),
                                         m_members->value(QStringLiteral("GRUBU")).toString(),
                                         m_members->value(QStringLiteral("ADI")).toString(),
                                         m_members->value(QStringLiteral("SOYADI")).toString(),
                                         m_members->value(QStringLiteral("OZEL_KODU1")).toString());
    for (auto it = columns.cbegin(); it != columns.cend(); ++it)
        m_calls->setValue(it.key(), it.value());
    m_ui->SOYADI->setFocus();
}

void Tfrmtelefon::BilgileriKaydet()
{
    if (m_calls->currentRow() < 0 && m_calls->state() != yt::db::Dataset::State::Insert)
        return;
    if (m_calls->state() == yt::db::Dataset::State::Browse)
        m_calls->edit();
    m_calls->post();
    m_transaction.commitRetaining();
    yt::app::Messages::information(QStringLiteral("Bilgileri Kayıt Edildi"));
}

void Tfrmtelefon::UyeKaydiniSil()
{
    m_transaction.commitRetaining();
    if (m_table.askAndRemove())
        m_transaction.commitRetaining();
}

void Tfrmtelefon::TelefonListesi()
{
    yt::app::Launch().run([this] { return new Tfrmraportelefon(m_transaction, m_islemAd, this); });
}
