#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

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

} // namespace yt::ui
