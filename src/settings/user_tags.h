#pragma once

#include "settings/snippets.h"

#include <QDialog>
#include <QList>
#include <QObject>
#include <QStringList>
#include <memory>

class QLineEdit;

namespace surimaru {

class CommandRegistry;
class Workspace;
class ProfileFile;

// Where Data.ini lives when the program is not told: beside the executable
// when that folder is writable (a portable install), otherwise in the user's
// configuration folder ($XDG_CONFIG_HOME/surimaru/Data.ini).
QString defaultSettingsFile();

// The eight user-defined tags between runs: keys "1" to "8" of section
// "Tags" in the settings file; while the program runs, the snippets.
class UserTags : public QObject {
    Q_OBJECT
public:
    UserTags(Workspace &workspace, Snippets &snippets, const QString &settingsFile, QObject *parent);
    ~UserTags() override;

    const QString &settingsFile() const { return m_settingsFile; }

    // LoadIniData: the eight tags from the settings file into the snippets.
    // The file as read here (its encoding, or that it could not be read) is
    // what SaveIniData writes back to.
    void loadIniData();
    // SaveIniData: the eight snippets to the settings file, in one write.
    // A file that could not be read at start-up is never overwritten. Texts
    // that changed but could not be written there go to a new file, and one
    // message says where they went.
    void saveIniData();
    // Another value of the settings file (as read at start-up); a value set
    // here is written by the next saveIniData, with the tags.
    QString storedValue(const QString &section, const QString &key);
    void setStoredValue(const QString &section, const QString &key, const QString &value);
    // F1 to F8: inserts user-defined tag number (1 to 8) at the caret.
    void insertTag(int number);
    // TanbunTouroku: shows Form18 and takes its texts on "登録".
    void showRegistration();

private:
    void readSettingsFile();
    void keepTextsElsewhere(const QStringList &texts, const QString &reason, bool fileWasUnreadable);

    Workspace &m_workspace;
    Snippets &m_snippets;
    QString m_settingsFile;
    std::unique_ptr<ProfileFile> m_file;   // as read by loadIniData
    QStringList m_textsOnDisk;             // the texts that some file holds
};

// Form18: edits the eight texts. "登録" accepts, "閉じる" rejects.
class UserTagsDialog : public QDialog {
    Q_OBJECT
public:
    UserTagsDialog(const QStringList &texts, QWidget *owner);

    QLineEdit *field(int number) const { return m_fields.at(number - 1); }  // Text1 to Text8
    QStringList texts() const;

private:
    QList<QLineEdit *> m_fields;
};

// Loads the user-defined tags from the settings file into the snippets and
// registers T1 to T8 and the registration dialog. The caller saves them
// (UserTags::saveIniData) first thing when the main window is asked to close.
UserTags *installSettings(Workspace &workspace, CommandRegistry &commands, Snippets &snippets,
                          const QString &settingsFile);

} // namespace surimaru
