/*
 * Holds the ordered command ids of a window's bars and turns them into settings text and back.
 * Bars sit in a list of pairs, so they keep the order in which they were first set; the
 * single-step edits look the bar up first and refuse an unknown one. On disk a bar is one key in
 * the window's group, its ids joined by a separator. The workstation variant opens its own
 * settings file and passes loading and saving on to the general settings store.
 */
#include "platform/ui/barlayout.h"

#include "platform/sys/workstationsettings.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace yt::ui
{

namespace
{
// A command id must not contain this character, since load() would split it in two.
const QChar kSeparator = u'|';
BarLayoutStore* g_defaultStore = nullptr;
QString groupOf(const QString& windowId)
{
    return QStringLiteral("bars/") + windowId;
}
} // namespace

int BarLayout::indexOf(const QString& barId) const
{
    for (int i = 0; i < m_bars.size(); ++i) {
        if (m_bars.at(i).first == barId)
            return i;
    }
    return -1;
}

void BarLayout::setItems(const QString& barId, const QStringList& commandIds)
{
    // The first of repeated ids wins, so a, b, a becomes a, b; lists read from a settings file
    // thus obey the same rule that add() enforces.
    QStringList unique;
    for (const QString& id : commandIds) {
        if (!unique.contains(id))
            unique.append(id);
    }
    const int i = indexOf(barId);
    if (i < 0)
        m_bars.append({barId, unique});
    else
        m_bars[i].second = unique;
}

QStringList BarLayout::items(const QString& barId) const
{
    const int i = indexOf(barId);
    return i < 0 ? QStringList() : m_bars.at(i).second;
}

QStringList BarLayout::barIds() const
{
    QStringList ids;
    for (const auto& bar : m_bars)
        ids.append(bar.first);
    return ids;
}

bool BarLayout::hasBar(const QString& barId) const
{
    return indexOf(barId) >= 0;
}

bool BarLayout::add(const QString& barId, const QString& commandId, int position)
{
    const int i = indexOf(barId);
    if (i < 0 || commandId.isEmpty() || m_bars.at(i).second.contains(commandId))
        return false;
    QStringList& list = m_bars[i].second;
    // The default of -1 and positions past the end both append: on a bar of three commands, 7
    // becomes 3.
    if (position < 0 || position > list.size())
        position = list.size();
    list.insert(position, commandId);
    return true;
}

bool BarLayout::remove(const QString& barId, int position)
{
    const int i = indexOf(barId);
    if (i < 0 || position < 0 || position >= m_bars.at(i).second.size())
        return false;
    m_bars[i].second.removeAt(position);
    return true;
}

bool BarLayout::move(const QString& barId, int from, int to)
{
    const int i = indexOf(barId);
    if (i < 0)
        return false;
    QStringList& list = m_bars[i].second;
    if (from < 0 || from >= list.size() || to < 0 || to >= list.size())
        return false;
    // The target is the index after the move: from 0 to 2 turns a, b, c into b, c, a.
    list.move(from, to);
    return true;
}

std::optional<BarLayout> SettingsBarLayoutStore::load(const QString& windowId) const
{
    m_settings.beginGroup(groupOf(windowId));
    const QStringList bars = m_settings.childKeys();
    BarLayout layout;
    // A bar saved without commands comes back present but empty, which differs from a bar that was
    // not saved.
    for (const QString& bar : bars)
        layout.setItems(bar, m_settings.value(bar).toString().split(kSeparator, Qt::SkipEmptyParts));
    m_settings.endGroup();
    if (bars.isEmpty())
        return std::nullopt;
    return layout;
}

void SettingsBarLayoutStore::save(const QString& windowId, const BarLayout& layout)
{
    m_settings.beginGroup(groupOf(windowId));
    // An empty key removes everything in the open group, so bars that have left the layout leave
    // no keys behind.
    m_settings.remove(QString());
    for (const QString& bar : layout.barIds())
        m_settings.setValue(bar, layout.items(bar).join(kSeparator));
    m_settings.endGroup();
    m_settings.sync();
}

BarLayoutStore* BarLayoutStore::defaultStore()
{
    return g_defaultStore;
}

void BarLayoutStore::setDefaultStore(BarLayoutStore* store)
{
    g_defaultStore = store;
}

WorkstationBarLayouts::WorkstationBarLayouts(const QString& workstationFile)
{
    const QFileInfo settings(workstationFile.isEmpty() ? yt::sys::WorkstationSettings::defaultPath()
                                                       : workstationFile);
    m_settings = std::make_unique<QSettings>(settings.dir().filePath(QStringLiteral("bars.ini")),
                                             QSettings::IniFormat);
    // The store refers to the settings object; as the later member it is destroyed first.
    m_store = std::make_unique<SettingsBarLayoutStore>(*m_settings);
}

// Defined here because unique_ptr needs the full QSettings type to delete it, and the header only
// declares it.
WorkstationBarLayouts::~WorkstationBarLayouts() = default;

QString WorkstationBarLayouts::fileName() const
{
    return m_settings->fileName();
}

std::optional<BarLayout> WorkstationBarLayouts::load(const QString& windowId) const
{
    return m_store->load(windowId);
}

void WorkstationBarLayouts::save(const QString& windowId, const BarLayout& layout)
{
    m_store->save(windowId, layout);
    // A layout changes seldom; on disk at once, it survives a program that is stopped hard.
    m_settings->sync();
}

} // namespace yt::ui
