/*
 * Edits payment kinds on top of the generic definition window and ties each kind to an account of
 * the chart. The constructor wires three paths: a chosen account row is copied into the current
 * kind, every post of a kind first runs the code check, and the transfer button replaces the
 * chart. The account dataset is prepared in the constructor but opened at the first showing, ahead
 * of the base class's own start.
 */
#include "finance/untturtanim.h"

#include "finance/chartofaccounts.h"
#include "finance/formpage.h"
#include "finance/paymentkinds.h"
#include "platform/app/enterileilerle.h"
#include "platform/app/messageservice.h"
#include "platform/db/dataset.h"
#include "platform/db/datasetmodel.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/datasetbinding.h"
#include "platform/ui/fieldlink.h"
#include "platform/ui/lookupedit.h"
#include "ui_untturtanim.h"

Tfrmturtanim* frmturtanim = nullptr;

namespace
{

using State = yt::db::Dataset::State;

yt::ui::DefinitionSetup kindSetup()
{
    yt::ui::DefinitionSetup setup;
    setup.caption = QStringLiteral("Ödeme Tür Tanımları");
    setup.table = QStringLiteral("TURTANIM");
    setup.nameField = QStringLiteral("TURAD");
    setup.orderBy = QStringLiteral("SIRA");
    setup.save = yt::ui::SaveVariant::KaydetSessiz;
    setup.show = yt::ui::ShowVariant::AcYeni;
    return setup;
}

} // namespace

Tfrmturtanim::Tfrmturtanim(yt::db::Transaction& transaction, QWidget* parent)
    : Tfrmturtanim(transaction, new Ui::TurTanimForm, parent)
{
}

// The form arrives as a raw pointer because the base class needs its page before any member of
// this class exists. The same pointer then goes into m_ui, which owns it from there on.
Tfrmturtanim::Tfrmturtanim(yt::db::Transaction& transaction, Ui::TurTanimForm* form, QWidget* parent)
    : yt::ui::DefinitionWindow(transaction, kindSetup(), yt::finance::formPage(form),
                               {{.field = "SIRA", .caption = "Sıra", .visible = false},
                                {.field = "TURAD", .caption = "Ödeme Türü", .width = 90},
                                {.field = "ACIKLAMA", .caption = "Ödeme Adı", .width = 260},
                                {.field = "TIPI", .caption = "Tipi", .width = 80},
                                {.field = "RENGI", .caption = "Rengi", .visible = false}},
                               parent),
      m_ui(form), m_accounts(new yt::db::Dataset(transaction, this))
{
    frmturtanim = this;
    // The empty first entry lets a kind be left without a type.
    m_ui->tipi->fill({QString(), QStringLiteral("Gelir"), QStringLiteral("Gider"), QStringLiteral("Sayaç")});

    m_accounts->setObjectName(QStringLiteral("IBHESAP"));
    m_accounts->setTable(QStringLiteral("HESAPTANIM"));
    m_accounts->setOrderBy(QStringLiteral("HESAPKODU"));
    auto* accountModel = new yt::db::DatasetModel(m_accounts, this);
    m_accountPicker =
        new yt::ui::LookupEdit(std::make_shared<yt::ui::GridLookup>(yt::ui::GridLookup{
                                   accountModel,
                                   QStringLiteral("HESAPKODU"),
                                   {{.field = "HESAPKODU", .caption = "Hesap Kodu", .width = 110},
                                    {.field = "HESAPADI", .caption = "Hesap Adı", .width = 260}}}),
                               m_ui->hesapKoduYeri);
    m_accountPicker->setObjectName(QStringLiteral("hesapKodu"));
    m_accountPicker->setFreeText(true);
    m_ui->hesapKoduYeri->layout()->addWidget(m_accountPicker);
    // The link covers HESAPKODU alone. HESAPADI is written by hesapSecildi, which runs on
    // rowChosen, so both connections are needed to keep code and name together.
    yt::ui::FieldLink::bind(m_accountPicker, binding(), QStringLiteral("HESAPKODU"));
    connect(m_accountPicker, &yt::ui::LookupEdit::rowChosen, this, &Tfrmturtanim::hesapSecildi);
    connect(m_ui->hesaplariAktar, &QPushButton::clicked, this, &Tfrmturtanim::HesaplariAktar);
    // Every way of storing a kind (Kaydet, moving to another kind) passes the code check first.
    connect(&table(), &yt::db::Dataset::aboutToPost, this, &Tfrmturtanim::checkCode);

    grid()->setReadOnly(true);
    yt::app::EnterIleIlerle::install(this);
    resize(640, 560);
}

Tfrmturtanim::~Tfrmturtanim()
{
    if (frmturtanim == this)
        frmturtanim = nullptr;
}

// Later showings find the accounts open and leave them as they were read; HesaplariAktar is the
// place here that reads them again.
void Tfrmturtanim::showEvent(QShowEvent* event)
{
    // The account list first, then the window's own start (a new kind).
    if (!m_accounts->isOpen())
        m_accounts->open();
    yt::ui::DefinitionWindow::showEvent(event);
}

// Runs on aboutToPost, while the row still holds the values about to be stored. SIRA goes along
// with the code so that a kind being edited can be told from another kind holding the same code.
// No result is looked at, so a refusal has to leave as an exception.
void Tfrmturtanim::checkCode()
{
    yt::finance::PaymentKinds::checkCode(table().transaction(),
                                         table().value(QStringLiteral("TURAD")).toString(),
                                         table().value(QStringLiteral("SIRA")));
}

void Tfrmturtanim::hesapSecildi(int accountRow)
{
    // Moving the account dataset is what makes the value() calls below read the chosen account; a
    // negative row or a failed move leaves the kind untouched.
    if (accountRow < 0 || !m_accounts->moveTo(accountRow))
        return;
    yt::db::Dataset& kinds = table();
    if (!kinds.isOpen() || kinds.currentRow() < 0)
        return;
    // A kind that is only being viewed is switched to editing first. A new kind in Insert stays
    // there, so the account goes into the row being added.
    if (kinds.state() != State::Edit && kinds.state() != State::Insert)
        kinds.edit();
    kinds.setValue(QStringLiteral("HESAPKODU"), m_accounts->value(QStringLiteral("HESAPKODU")));
    kinds.setValue(QStringLiteral("HESAPADI"), m_accounts->value(QStringLiteral("HESAPADI")));
    m_accountPicker->hidePopup();
}

void Tfrmturtanim::HesaplariAktar()
{
    if (!yt::app::Messages::yesNo(
            QStringLiteral("Hesap tanımları silinecek ve hazır hesap planı aktarılacaktır. "
                           "Elle girilen hesaplar geri alınamaz.\rDevam Etmek İsiyor "
                           "musunuz ?"),
            {}, yt::app::Icon::Warning))
        return;
    yt::finance::replaceChart(table().transaction());
    // The open account list still holds the rows read before the replacement, so it is read again
    // for the picker.
    m_accounts->refresh();
}
