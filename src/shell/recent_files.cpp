#include "shell/recent_files.h"

#include "workspace/system_dialogs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QSaveFile>

namespace surimaru {

RecentFiles::RecentFiles(const QString &storeFile)
    : m_storeFile(storeFile)
{
    load();
}

QString RecentFiles::defaultStoreFile()
{
    // Qt 6.4 has no standard location for XDG state; the rule is short.
    QString state = qEnvironmentVariable("XDG_STATE_HOME");
    if (!QDir::isAbsolutePath(state))
        state = QDir::homePath() + QStringLiteral("/.local/state");
    return state + QStringLiteral("/surimaru/recent-files");
}

void RecentFiles::add(const QString &path)
{
    // A line break in a name could not be told from the next line.
    if (path.isEmpty() || path.contains(QLatin1Char('\n')))
        return;
    m_paths.removeAll(path);
    m_paths.prepend(path);
    while (m_paths.size() > kMaxCount)
        m_paths.removeLast();
    save();
}

void RecentFiles::remove(const QString &path)
{
    if (m_paths.removeAll(path) > 0)
        save();
}

void RecentFiles::load()
{
    // A list that cannot be read is an empty one: it only saves a few clicks.
    QFile file(m_storeFile);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return;
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString &line : lines)
        if (QDir::isAbsolutePath(line) && !m_paths.contains(line) && m_paths.size() < kMaxCount)
            m_paths.append(line);
}

void RecentFiles::save() const
{
    // Not written is not worth a message: the documents themselves are safe.
    QDir().mkpath(QFileInfo(m_storeFile).absolutePath());
    QSaveFile file(m_storeFile);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
        return;
    for (const QString &path : m_paths)
        file.write(path.toUtf8() + '\n');
    file.commit();
}

RecentFilesMenu::RecentFilesMenu(QMenu *menu, RecentFiles &files, SystemDialogs &dialogs, QWidget *dialogOwner)
    : QObject(menu)
    , m_menu(menu)
    , m_files(files)
    , m_dialogs(dialogs)
    , m_dialogOwner(dialogOwner)
{
    connect(menu, &QMenu::aboutToShow, this, &RecentFilesMenu::fill);
    fill();
}

void RecentFilesMenu::fill()
{
    m_menu->clear();
    const QStringList &paths = m_files.paths();
    if (paths.isEmpty()) {
        m_menu->addAction(QStringLiteral("(なし)"))->setEnabled(false);
        return;
    }
    for (int i = 0; i < paths.size(); ++i) {
        const QString path = paths.at(i);
        // "&1" to "&9", then "1&0"; a "&" in the path is shown, not taken as a key.
        const QString number = i < 9 ? QStringLiteral("&%1").arg(i + 1) : QStringLiteral("1&0");
        QString shownPath = QDir::toNativeSeparators(path);
        shownPath.replace(QLatin1Char('&'), QStringLiteral("&&"));
        QAction *item = m_menu->addAction(number + QLatin1Char(' ') + shownPath);
        connect(item, &QAction::triggered, this, [this, path] { choose(path); });
    }
}

void RecentFilesMenu::choose(const QString &path)
{
    if (!QFileInfo::exists(path)) {
        m_dialogs.message(m_dialogOwner, QMessageBox::Warning, QStringLiteral("最近使ったファイル"),
                          QStringLiteral("ファイル「%1」が見つかりません。最近使ったファイルの一覧から削除します。")
                              .arg(QDir::toNativeSeparators(path)),
                          QMessageBox::Ok);
        // The menu refills when it next opens; this item is still in use now.
        m_files.remove(path);
        return;
    }
    emit openRequested(path);
}

} // namespace surimaru
