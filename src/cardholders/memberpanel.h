#pragma once

#include <QWidget>

#include <memory>

namespace Ui
{
class UyeBilgileriForm;
}
namespace yt::db
{
class Dataset;
class Transaction;
} // namespace yt::db

namespace yt::cardholders
{

// The page "Üye Bilgileri" of the training and diet windows: the member's KART row, read-only
// ("Üye No", "Danışman", names, membership type and programme, height, weight, measurements, fat
// and muscle ratios).
class MemberPanel : public QWidget
{
    Q_OBJECT
public:
    explicit MemberPanel(QWidget* parent = nullptr);
    ~MemberPanel() override;

    // Shows the card holder whose SIRA is member; the dataset (named "IBKART") is a child of owner, so
    // the window's templates find it.
    void showMember(yt::db::Transaction& transaction, int member, QObject* owner);
    yt::db::Dataset* member() const { return m_member; }
    // Gives the box of a field another label (the windows name the membership fields differently).
    void setCaption(const QString& field, const QString& caption);

private:
    std::unique_ptr<Ui::UyeBilgileriForm> m_ui;
    yt::db::Dataset* m_member = nullptr;
};

} // namespace yt::cardholders
