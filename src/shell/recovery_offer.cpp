#include "shell/recovery_offer.h"

#include "files/disk_change_commands.h"
#include "files/file_commands.h"
#include "storage/recovery_folder.h"
#include "storage/recovery_journal.h"
#include "shell/document_journal.h"
#include "workspace/document_window.h"
#include "shell/main_window.h"
#include "workspace/system_dialogs.h"
#include "text/long_lines.h"

#include <QFile>
#include <QFileInfo>

namespace surimaru {

namespace {

// What a restored document knows of its file: the snapshot its journal
// kept. A journal of an earlier version kept none, but a file written after
// the journal was has still been changed by another program; otherwise the
// file counts as it is now.
DiskSnapshot fileOnDiskOf(const RecoveryRecord &record)
{
    if (record.filePath.isEmpty() || record.fileOnDisk.isRecorded())
        return record.fileOnDisk;
    const QFileInfo file(record.filePath);
    if (file.exists() && file.lastModified() > record.savedAt)
        return DiskSnapshot::ofFileChangedSince();
    return DiskSnapshot::ofFile(record.filePath);
}

// What became of the file since the journal was written, as the offer tells it.
DiskChange changeSinceJournal(const RecoveryRecord &record)
{
    return fileOnDiskOf(record).compareWithDisk(record.filePath);
}

RecoveryListing listingOf(const RecoveryRecord &record)
{
    if (record.kind == RecoveryRecord::InPlaceSave)
        return {record.filePath, record.savedAt,
                QStringLiteral("上書き保存の途中で終了しました（新しい版と元の版があります）")};
    QString note = QStringLiteral("保存されていない変更");
    switch (changeSinceJournal(record)) {
    case DiskChange::Unchanged:
        break;
    case DiskChange::Changed:
        note += QStringLiteral("（ファイルはその後、ほかのプログラムによって変更されています）");
        break;
    case DiskChange::Deleted:
        note += QStringLiteral("（ファイルはその後、ほかのプログラムによって削除されています）");
        break;
    }
    return {record.caption, record.savedAt, note};
}

// Opens text as a new modified document and puts it in this run's journal at
// once, before the earlier run's file is removed. With fileOnDisk recorded,
// the first save asks as it would have in the earlier run when another
// program has changed the file since.
DocumentWindow *openRestored(MainWindow &window, const QString &caption, const QString &text,
                             const FileFormat &format, const DiskSnapshot &fileOnDisk = {})
{
    DocumentWindow *document = window.createDocument(caption);
    document->loadText(text);
    document->setFileFormat(format);
    document->setChanged(true);
    if (fileOnDisk.isRecorded())
        window.fileCommands()->diskChanges()->record(document, fileOnDisk);
    window.setModifiedPanel(modifiedMarker());
    window.documentJournal()->writeNow(document);
    return document;
}

DecodedDocument decodeOrUtf8(const QByteArray &bytes)
{
    if (auto decoded = decodeDocument(bytes))
        return *decoded;
    return {QString::fromUtf8(bytes), FileFormat{}};
}

void restoreDocument(MainWindow &window, const StoredRecoveryRecord &stored)
{
    const RecoveryRecord &record = stored.record;
    // An untitled document takes the next free number of this run.
    const QString caption = record.filePath.isEmpty() ? window.fileCommands()->nextUntitledCaption()
                                                      : record.filePath;
    DocumentWindow *document = openRestored(window, caption, record.text, record.format, fileOnDiskOf(record));
    document->fileOnDisk().longLinesBroken = record.longLinesBroken;
    // The offer told of the change: the notice does not tell it again. The
    // first save still asks before it writes over a changed file.
    if (changeSinceJournal(record) != DiskChange::Unchanged)
        document->fileOnDisk().toldAbout = DiskSnapshot::ofFileState(caption);
    window.documentJournal()->journal().remove(stored.fileName);
}

DocumentWindow *restoreInterruptedSave(MainWindow &window, const StoredRecoveryRecord &stored)
{
    const RecoveryRecord &record = stored.record;
    const QString folder = window.options().recoveryFolder;
    // Lines too long for the editor are broken, as when a file is opened.
    DecodedDocument newVersion = decodeOrUtf8(record.newBytes);
    const bool newVersionBroken = breakLongLines(newVersion.text).brokenLines > 0;
    DocumentWindow *restored = openRestored(window, record.filePath, newVersion.text, newVersion.format);
    restored->fileOnDisk().longLinesBroken = newVersionBroken;

    QString said = QStringLiteral("「%1」の上書き保存は途中で中断されていたため、ファイルは途中までしか"
                                  "書かれていないおそれがあります。\n\n保存しようとしていた新しい版を「%1」として開きました。")
                       .arg(record.filePath);
    QFile backup(folder + u'/' + record.backupName);
    if (isOwnRecoveryFile(backup.fileName()) && backup.open(QIODevice::ReadOnly)) {
        DecodedDocument oldVersion = decodeOrUtf8(backup.readAll());
        breakLongLines(oldVersion.text);   // untitled: it is saved only under a name the user gives
        const QString caption = window.fileCommands()->nextUntitledCaption();
        openRestored(window, caption, oldVersion.text, oldVersion.format);
        said += QStringLiteral("\n元の版を「%1」として開きました。").arg(caption);
    }
    said += QStringLiteral("\n\n残したい版を保存してください。");
    // The queue removes them after the restored documents are written.
    window.documentJournal()->journal().remove(stored.fileName);
    window.documentJournal()->journal().remove(record.backupName);
    window.dialogs().message(&window, QMessageBox::Information, QStringLiteral("文書の復元"), said,
                             QMessageBox::Ok);
    return restored;
}

void reportDamaged(MainWindow &window, const QList<DamagedRecoveryFile> &damaged)
{
    if (damaged.isEmpty())
        return;
    const QString folder = window.options().recoveryFolder;
    QStringList lines;
    QString asideFolder;
    for (const DamagedRecoveryFile &file : damaged) {
        lines << QStringLiteral("%1: %2").arg(file.fileName, file.problem);
        asideFolder = QFileInfo(setAsideDamagedFile(folder, file.fileName)).absolutePath();
        qWarning("damaged recovery file set aside: %s (%s)", qPrintable(file.fileName), qPrintable(file.problem));
    }
    window.dialogs().message(&window, QMessageBox::Warning, QStringLiteral("文書の復元"),
                             QStringLiteral("次の復元用ファイルは読み込めませんでした。\n\n%1\n\n"
                                            "ファイルはフォルダー「%2」に移してあります。")
                                 .arg(lines.join(u'\n'), asideFolder),
                             QMessageBox::Ok);
}

} // namespace

void offerLeftDocuments(MainWindow &window)
{
    const QString folder = window.options().recoveryFolder;
    // Another user's folder is not read: its files may be planted. This run
    // goes on without recovery.
    if (const QString problem = checkRecoveryFolder(folder); !problem.isEmpty()) {
        qWarning("recovery folder %s not used: %s", qPrintable(folder), qPrintable(problem));
        window.tellRecoveryUnavailable(problem);
        return;
    }
    const RecoveryScan scan = scanRecoveryFolder(folder, window.documentJournal()->journal().session());
    reportDamaged(window, scan.damaged);
    if (scan.records.isEmpty())
        return;

    qInfo("recovery: %lld document(s) left by an earlier run", qlonglong(scan.records.size()));
    QList<RecoveryListing> listings;
    for (const StoredRecoveryRecord &stored : scan.records)
        listings << listingOf(stored.record);
    const QList<RecoveryChoice> choices = window.dialogs().recoveryChoices(&window, listings);
    for (qsizetype i = 0; i < scan.records.size() && i < choices.size(); ++i) {
        const StoredRecoveryRecord &stored = scan.records[i];
        switch (choices[i]) {
        case RecoveryChoice::Restore:
            if (stored.record.kind == RecoveryRecord::InPlaceSave)
                restoreInterruptedSave(window, stored);
            else
                restoreDocument(window, stored);
            break;
        case RecoveryChoice::Discard:
            removeRecoveryRecord(folder, stored);
            break;
        case RecoveryChoice::Keep:
            break;
        }
    }
}

DocumentWindow *offerInterruptedSavesOf(MainWindow &window, const QString &path)
{
    const QList<StoredRecoveryRecord> interrupted = interruptedSavesOf(window.options().recoveryFolder, path);
    if (interrupted.isEmpty())
        return nullptr;
    const auto answer = window.dialogs().message(
        &window, QMessageBox::Question, QStringLiteral("文書の復元"),
        QStringLiteral("「%1」の上書き保存は途中で中断されていたため、ファイルは途中までしか書かれていない"
                       "おそれがあります。\n\n保存しようとしていた新しい版と元の版を開きますか？\n"
                       "「いいえ」を選ぶと、ファイルをそのまま開きます（二つの版は残しておきます）。")
            .arg(path),
        QMessageBox::Yes | QMessageBox::No);
    if (answer != QMessageBox::Yes)
        return nullptr;
    DocumentWindow *restored = nullptr;
    for (const StoredRecoveryRecord &stored : interrupted)
        restored = restoreInterruptedSave(window, stored);
    return restored;
}

} // namespace surimaru
