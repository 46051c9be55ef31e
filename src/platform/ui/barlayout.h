#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class QSettings;

namespace yt::ui
{

// Which commands stand on which bar of a window, in order. A command may stand on several
// bars, but only once on each.
class BarLayout
{
public:
    void setItems(const QString& barId, const QStringList& commandIds);
    QStringList items(const QString& barId) const;
    QStringList barIds() const;
    bool hasBar(const QString& barId) const;

    // Each returns false and changes nothing when the step is impossible (unknown bar, the
    // command already on that bar, a position out of range).
    bool add(const QString& barId, const QString& commandId, int position = -1);
    bool remove(const QString& barId, int position);
    bool move(const QString& barId, int from, int to);

    bool operator==(const BarLayout& other) const { return m_bars == other.m_bars; }

private:
    int indexOf(const QString& barId) const;
    QList<QPair<QString, QStringList>> m_bars;
};

// Where a window's customised layout is kept between runs (per workstation).
class BarLayoutStore
{
public:
    virtual ~BarLayoutStore() = default;
    virtual std::optional<BarLayout> load(const QString& windowId) const = 0;
    virtual void save(const QString& windowId, const BarLayout& layout) = 0;

    // The store every new bar manager uses unless it is given another (the program sets it once
    // at start; not owned; null keeps layouts for the run only).
    static BarLayoutStore* defaultStore();
    static void setDefaultStore(BarLayoutStore* store);
};

// Keeps layouts in the caller's settings file, under "bars/<window>/<bar>".
class SettingsBarLayoutStore : public BarLayoutStore
{
public:
    explicit SettingsBarLayoutStore(QSettings& settings) : m_settings(settings) {}
    std::optional<BarLayout> load(const QString& windowId) const override;
    void save(const QString& windowId, const BarLayout& layout) override;

private:
    QSettings& m_settings;
};

// The workstation's bar layouts in a file of their own ("bars.ini" beside the workstation
// settings file), so that writing them never touches the file that holds the secrets.
class WorkstationBarLayouts : public BarLayoutStore
{
public:
    // The file beside the given workstation settings file (the default one when empty).
    explicit WorkstationBarLayouts(const QString& workstationFile = QString());
    ~WorkstationBarLayouts() override;

    QString fileName() const;
    std::optional<BarLayout> load(const QString& windowId) const override;
    void save(const QString& windowId, const BarLayout& layout) override;

private:
    std::unique_ptr<QSettings> m_settings;
    std::unique_ptr<SettingsBarLayoutStore> m_store;
};

} // namespace yt::ui
