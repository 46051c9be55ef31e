#include "cardholders/memberrecordwindow.h"

#include "cardholders/memberpanel.h"
#include "platform/db/dataset.h"
#include "platform/report/preparedreport.h"
#include "platform/report/previewwindow.h"
#include "platform/report/reportpreview.h"
#include "platform/ui/barmanager.h"
#include "platform/ui/commandregistry.h"

namespace
{
const QString kCategory = QStringLiteral("Ana Menü");
} // namespace

// Members are initialised in the order the header declares them, so m_rows must stay declared
// before m_entries and m_moves, which are built from *m_rows.
MemberRecordWindow::MemberRecordWindow(yt::db::Transaction& transaction, int member,
                                       const yt::cardholders::MemberEntryKind& kind,
                                       const QString& datasetName, QWidget* parent)
    : yt::app::ModalWindow(parent), m_transaction(transaction), m_commands(new yt::ui::CommandRegistry(this)),
      m_member(member), m_rows(new yt::db::Dataset(transaction, this)), m_entries(*m_rows, kind),
      m_moves(*m_rows, kind.table, kind.memberField)
{
    m_rows->setObjectName(datasetName);
    m_commands->add("IlkKayit", "İlk Kayıt", kCategory, [this] { IlkKayit(); });
    m_commands->add("OncekiKayit", "Önceki Kayıt", kCategory, [this] { OncekiKayit(); });
    m_commands->add("SonrakiKayit", "Sonraki Kayıt", kCategory, [this] { SonrakiKayit(); });
    m_commands->add("SonKayit", "Son Kayıt", kCategory, [this] { SonKayit(); });
    m_commands->add("YeniKayit", "Yeni Kayıt", kCategory, [this] { YeniKayit(); });
    m_commands->add("Kaydet", "Kaydet", kCategory, [this] { Kaydet(); });
    m_commands->add("Sil", "Sil", kCategory, [this] { Sil(); });
    m_commands->add("Cikis", "Çıkış", kCategory, [this] { close(); });
}

// This body runs before QObject deletes the window's children, so m_rows is still alive here.
MemberRecordWindow::~MemberRecordWindow()
{
    m_rows->close(); // an unposted new row is dropped
}

void MemberRecordWindow::addBar(const QString& windowId, const QStringList& ownIds)
{
    m_bars = new yt::ui::BarManager(*m_commands, windowId, this);
    m_bars->addBar(
        "AnaMenu", "Ana Menü", yt::ui::BarEdge::Top,
        QStringList{"IlkKayit", "OncekiKayit", "SonrakiKayit", "SonKayit", "YeniKayit", "Kaydet", "Sil"} +
            ownIds + QStringList{"Cikis"});
    addTopBar(m_bars->topDock());
}

void MemberRecordWindow::showEvent(QShowEvent* event)
{
    // A window can receive several show events. Opening again would close the dataset and lose a
    // row that is being edited, so the flag limits it to the first.
    if (!m_shown) {
        m_shown = true;
        if (m_panel)
            m_panel->showMember(m_transaction, m_member, this);
        m_entries.open(m_member);
    }
    // Passed on last, so the rows are open before the base class handles the event.
    yt::app::ModalWindow::showEvent(event);
}

void MemberRecordWindow::IlkKayit()
{
    m_moves.first();
}

void MemberRecordWindow::OncekiKayit()
{
    m_moves.prior();
}

void MemberRecordWindow::SonrakiKayit()
{
    m_moves.next();
}

void MemberRecordWindow::SonKayit()
{
    m_moves.last();
}

void MemberRecordWindow::YeniKayit()
{
    m_entries.newEntry();
}

void MemberRecordWindow::Kaydet()
{
    m_entries.save();
}

void MemberRecordWindow::Sil()
{
    m_entries.remove();
}

void MemberRecordWindow::preview(const QString& templatePath)
{
    yt::report::PreviewWindow::showReport(yt::report::prepareForWindow(templatePath, this), this);
}
