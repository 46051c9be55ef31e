/*
 * Builds the window shared by the status changes: it opens the member list, puts a drop-down on it
 * and lays out the command bar. Choosing a row sends its index from the picker to UyeSecildi,
 * which moves the dataset there, copies key, number and name into the object, fills the name boxes
 * and then calls the memberPicked hook.
 */
#include "finance/memberstatuswindow.h"

#include "finance/membershipstatus.h"
#include "platform/app/enterileilerle.h"
#include "platform/db/dataset.h"
#include "platform/db/datasetmodel.h"
#include "platform/ui/barmanager.h"
#include "platform/ui/commandregistry.h"
#include "platform/ui/lookupedit.h"
#include "platform/ui/nullabledateedit.h"
#include "ui_memberstatuswindow.h"

#include <QLineEdit>

namespace
{
const QString kCategory = QStringLiteral("Ana Menü");
} // namespace

// The initialisers run in the class's declaration order: m_commands has to be declared before
// m_bars, whose manager receives a reference to it.
MemberStatusWindow::MemberStatusWindow(yt::db::Transaction& transaction, const QString& windowId,
                                       const QString& caption, QWidget* parent)
    : yt::app::ModalWindow(parent), m_transaction(transaction), m_ui(std::make_unique<Ui::UyeDurumForm>()),
      m_members(new yt::db::Dataset(transaction, this)), m_commands(new yt::ui::CommandRegistry(this)),
      m_bars(new yt::ui::BarManager(*m_commands, windowId, this))
{
    setWindowTitle(caption);
    m_ui->setupUi(body());
    m_members->setObjectName(QStringLiteral("IBUYELER"));
    m_members->setSelect(yt::finance::MembershipStatus::memberListSelect());
    m_members->open();
    m_picker = new yt::ui::LookupEdit(std::make_shared<yt::ui::GridLookup>(yt::ui::GridLookup{
                                          new yt::db::DatasetModel(m_members, this),
                                          QStringLiteral("CARIKODU"),
                                          {{.field = "CARIKODU", .caption = "Üye No", .width = 70},
                                           {.field = "UNVANI", .caption = "Ünvanı", .width = 150},
                                           {.field = "ADI", .caption = "Adı", .width = 110},
                                           {.field = "SOYADI", .caption = "Soyadı", .width = 110}}}),
                                      m_ui->uyeNoYeri);
    m_picker->setObjectName(QStringLiteral("uyeNo"));
    m_picker->setFreeText(false);
    m_ui->uyeNoYeri->layout()->addWidget(m_picker);
    connect(m_picker, &yt::ui::LookupEdit::rowChosen, this, &MemberStatusWindow::UyeSecildi);
    // The member is picked first; the names only show what was picked.
    for (QLineEdit* shown : {m_ui->edtUnvani, m_ui->edtAdSoyad})
        shown->setFocusPolicy(Qt::ClickFocus);
    m_picker->lineEdit()->setFocus();

    // Tamam is pure virtual here; the lambda defers the call until the command runs, when the
    // derived object is complete.
    m_commands->addGuarded("Tamam", "Tamam", kCategory, [this] { Tamam(); });
    m_commands->addGuarded("Cikis", "Çıkış", kCategory, [this] { close(); });
    m_bars->addBar("AnaMenu", "Ana Menü", yt::ui::BarEdge::Bottom, {"Tamam", "Cikis"});
    addBottomBar(m_bars->bottomDock());
    yt::app::EnterIleIlerle::install(this);
    resize(460, sizeHint().height());
}

// Defaulted here because the unique_ptr must see the complete Ui::UyeDurumForm to delete it, and
// the header only declares that class.
MemberStatusWindow::~MemberStatusWindow() = default;

void MemberStatusWindow::UyeSecildi(int listRow)
{
    // A negative index or a failed move leaves the earlier pick in place.
    if (listRow < 0 || !m_members->moveTo(listRow))
        return;
    m_member = m_members->value(QStringLiteral("SIRA")).toDouble();
    m_memberNumber = m_members->value(QStringLiteral("CARIKODU")).toString();
    // Trimming drops the joining space when one part is empty: "" and "B" give " B", then "B".
    m_memberName = (m_members->value(QStringLiteral("ADI")).toString() + QLatin1Char(' ') +
                    m_members->value(QStringLiteral("SOYADI")).toString())
                       .trimmed();
    m_picker->setValue(m_memberNumber);
    m_picker->hidePopup();
    m_ui->edtUnvani->setText(m_members->value(QStringLiteral("UNVANI")).toString());
    m_ui->edtAdSoyad->setText(m_memberName);
    // Called last, so that an override already sees the new member and the filled boxes.
    memberPicked();
}

QWidget* MemberStatusWindow::nameBox() const
{
    return m_ui->edtAdSoyad;
}

yt::ui::NullableDateEdit* MemberStatusWindow::leavingDate() const
{
    return m_ui->edtCikisTarihi;
}

void MemberStatusWindow::hideLeavingDate()
{
    m_ui->lblCikisTarihi->hide();
    m_ui->edtCikisTarihi->hide();
}
