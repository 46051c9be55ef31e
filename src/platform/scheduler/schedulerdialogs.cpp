/*
 * Provides two modal dialogs built from forms: one asks for a date and a view, the other lets
 * resources be ticked and reordered. The constructors fill the widgets, and the widgets alone hold
 * the answer. The getters read them as they stand, even after vazgec, so a caller must check the
 * dialog's result before using the values.
 */
#include "platform/scheduler/schedulerdialogs.h"

#include "ui_gotodatedialog.h"
#include "ui_resourcelayoutdialog.h"

namespace yt::scheduler
{

QStringList viewCaptions()
{
    return {QStringLiteral("Gün"), QStringLiteral("Çalışma Haftası"), QStringLiteral("Hafta"),
            QStringLiteral("Ay"),  QStringLiteral("Zaman Tablosu"),   QStringLiteral("Yıl")};
}

GoToDateDialog::GoToDateDialog(const QDate& date, ViewKind kind, QWidget* parent)
    : yt::app::ModalWindow(parent), m_ui(std::make_unique<Ui::GoToDateForm>())
{
    setObjectName(QStringLiteral("GoToDateDialog"));
    setWindowTitle(QStringLiteral("Tarihe Git"));
    m_ui->setupUi(body());
    m_ui->date->setDate(date);
    m_ui->view->addItems(viewCaptions());
    // The combo index stands for the ViewKind value, here and in viewKind(), so the captions must
    // follow the enum's order.
    m_ui->view->setCurrentIndex(int(kind));
    connect(m_ui->tamam, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_ui->vazgec, &QPushButton::clicked, this, &QDialog::reject);
    ModalWindow::noDefaultButtons(this);
}

// Defined here because the unique_ptr needs the complete form type, which the header only
// declares.
GoToDateDialog::~GoToDateDialog() = default;

QDate GoToDateDialog::date() const
{
    return m_ui->date->date();
}

ViewKind GoToDateDialog::viewKind() const
{
    return ViewKind(m_ui->view->currentIndex());
}

ResourceLayoutDialog::ResourceLayoutDialog(const QStringList& all, const QStringList& shown, QWidget* parent)
    : yt::app::ModalWindow(parent), m_ui(std::make_unique<Ui::ResourceLayoutForm>())
{
    setObjectName(QStringLiteral("ResourceLayoutDialog"));
    setWindowTitle(QStringLiteral("Kaynak Düzeni"));
    m_ui->setupUi(body());
    // Rows take the order of `all`; `shown` decides the ticks only, and its own order is not used.
    for (const QString& name : all) {
        auto* item = new QListWidgetItem(name, m_ui->list);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(shown.contains(name) ? Qt::Checked : Qt::Unchecked);
    }
    connect(m_ui->yukari, &QPushButton::clicked, this, [this] { moveCurrent(-1); });
    connect(m_ui->asagi, &QPushButton::clicked, this, [this] { moveCurrent(1); });
    connect(m_ui->tamam, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_ui->vazgec, &QPushButton::clicked, this, &QDialog::reject);
    ModalWindow::noDefaultButtons(this);
}

ResourceLayoutDialog::~ResourceLayoutDialog() = default;

void ResourceLayoutDialog::moveCurrent(int step)
{
    const int row = m_ui->list->currentRow();
    const int to = row + step;
    // currentRow() is -1 when nothing is selected. Moving the first row up or the last one down
    // does nothing.
    if (row < 0 || to < 0 || to >= m_ui->list->count())
        return;
    // takeItem() hands over the item and insertItem() gives it back to the list, so its tick moves
    // along. Making it current again lets repeated clicks move the same resource.
    QListWidgetItem* item = m_ui->list->takeItem(row);
    m_ui->list->insertItem(to, item);
    m_ui->list->setCurrentRow(to);
}

QStringList ResourceLayoutDialog::order() const
{
    QStringList out;
    for (int i = 0; i < m_ui->list->count(); ++i)
        out << m_ui->list->item(i)->text();
    return out;
}

QStringList ResourceLayoutDialog::shown() const
{
    QStringList out;
    for (int i = 0; i < m_ui->list->count(); ++i)
        if (m_ui->list->item(i)->checkState() == Qt::Checked)
            out << m_ui->list->item(i)->text();
    return out;
}

} // namespace yt::scheduler
