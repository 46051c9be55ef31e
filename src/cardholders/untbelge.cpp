#include "cardholders/untbelge.h"

#include "platform/app/enterileilerle.h"
#include "platform/db/dataset.h"
#include "platform/ui/datasetbinding.h"
#include "platform/ui/definitioncombo.h"
#include "platform/ui/fieldlink.h"
#include "ui_untbelge.h"

Tfrmbelge* frmbelge = nullptr;

using yt::db::Dataset;

Tfrmbelge::Tfrmbelge(yt::db::Transaction& transaction, const QString& belgeKartSira, QWidget* parent)
    : yt::app::ModalWindow(parent), m_ui(std::make_unique<Ui::BelgeForm>()),
      m_member(std::make_unique<Dataset>(transaction))
{
    frmbelge = this;
    setWindowTitle(QStringLiteral("Belgeler"));
    m_ui->setupUi(body());
    m_member->setTable(QStringLiteral("KART"));
    m_member->setFilter(QStringLiteral("SIRA = :SIRA"));
    // A key that is no number names no card holder.
    bool number = false;
    const double key = belgeKartSira.trimmed().toDouble(&number);
    m_member->setParameter(QStringLiteral("SIRA"), number ? key : -1.0);

    auto* binding = new yt::ui::DatasetBinding(m_member.get(), this);
    const QList<yt::ui::DefinitionCombo*> choices = {m_ui->belge1, m_ui->belge2, m_ui->belge3, m_ui->belge4,
                                                     m_ui->belge5, m_ui->belge6, m_ui->belge7};
    for (int i = 0; i < choices.size(); ++i) {
        choices[i]->fill(answers());
        yt::ui::FieldLink::bind(choices[i], binding, QStringLiteral("BELGE%1").arg(i + 1));
    }
    connect(m_ui->kaydet, &QPushButton::clicked, this, &Tfrmbelge::Kaydet);
    connect(m_ui->vazgec, &QPushButton::clicked, this, &Tfrmbelge::Vazgec);
    yt::app::EnterIleIlerle::install(this);
}

Tfrmbelge::~Tfrmbelge()
{
    m_member->close(); // unsaved choices are dropped
    if (frmbelge == this)
        frmbelge = nullptr;
}

QStringList Tfrmbelge::answers()
{
    return {QStringLiteral("Evet"), QStringLiteral("Hayır")};
}

void Tfrmbelge::showEvent(QShowEvent* event)
{
    if (!m_shown) {
        m_shown = true;
        m_member->open();
        if (m_member->first())
            m_member->edit();
    }
    yt::app::ModalWindow::showEvent(event);
}

void Tfrmbelge::Kaydet()
{
    if (m_member->state() == Dataset::State::Edit || m_member->state() == Dataset::State::Insert)
        m_member->post();
}

void Tfrmbelge::Vazgec()
{
    close();
}
