#pragma once

#include <QByteArrayView>
#include <QHashFunctions>
#include <QMetaType>
#include <QString>
#include <cstring>

namespace surimaru {

// The name of a command, as the menu table gives it to the menu item
// ("FileSave", "TagBold", ...). A typed id instead of a bare string keeps
// command names apart from other texts, and the named constants below give
// each name that code refers to one spelling.
//
// The name is not copied: it must live as long as the program (a string
// literal or a row of one of the static tables).
class CommandId {
public:
    constexpr CommandId() = default;
    constexpr explicit CommandId(const char *name)
        : m_name(name)
    {
    }

    constexpr bool isValid() const { return m_name && *m_name; }
    constexpr const char *name() const { return m_name ? m_name : ""; }
    QString toString() const { return QString::fromLatin1(name()); }

    friend bool operator==(CommandId a, CommandId b) { return std::strcmp(a.name(), b.name()) == 0; }
    friend size_t qHash(CommandId id, size_t seed = 0) { return qHash(QByteArrayView(id.name()), seed); }

private:
    const char *m_name = nullptr;
};

// The commands that code names one by one; commands registered from a table
// (fixed tags, fixed colors, form dialogs) take their ids from their rows.
namespace ids {
inline constexpr CommandId FileNew{"FileNew"};
inline constexpr CommandId FileOpen{"FileOpen"};
inline constexpr CommandId FileClose{"FileClose"};
inline constexpr CommandId FileSave{"FileSave"};
inline constexpr CommandId FileSaveAs{"FileSaveAs"};
inline constexpr CommandId FilePageStyle{"FilePageStyle"};
// Spelt as the menu item has always been named.
inline constexpr CommandId FilePrint{"FIlePrint"};
inline constexpr CommandId FileExit{"FileExit"};

inline constexpr CommandId EditUndo{"EditUndo"};
inline constexpr CommandId EditCut{"EditCut"};
inline constexpr CommandId EditCopy{"EditCopy"};
inline constexpr CommandId EditPaste{"EditPaste"};
inline constexpr CommandId EditDelete{"EditDelete"};
inline constexpr CommandId EditAll{"EditAll"};
inline constexpr CommandId EditTimeTime{"EditTimeTime"};
inline constexpr CommandId EditTimeDay{"EditTimeDay"};
inline constexpr CommandId EditTimeDate{"EditTimeDate"};
inline constexpr CommandId EditFind{"EditFind"};
inline constexpr CommandId EditReplace{"EditReplace"};
inline constexpr CommandId EditBig{"EditBig"};
inline constexpr CommandId EditSmall{"EditSmall"};
inline constexpr CommandId EditReopenUtf8{"EditReopenUtf8"};
inline constexpr CommandId EditReopenShiftJis{"EditReopenShiftJis"};
inline constexpr CommandId EditReopenEucJp{"EditReopenEucJp"};
inline constexpr CommandId EditReopenIso2022Jp{"EditReopenIso2022Jp"};
inline constexpr CommandId EditReopenUtf16LE{"EditReopenUtf16LE"};
inline constexpr CommandId EditReopenUtf16BE{"EditReopenUtf16BE"};
inline constexpr CommandId EditRedo{"EditRedo"};
inline constexpr CommandId EditMatchingTag{"EditMatchingTag"};
inline constexpr CommandId EditHtmlCheck{"EditHtmlCheck"};

inline constexpr CommandId TagHTMLAlways{"TagHTMLAlways"};
inline constexpr CommandId TagBegginerHTML{"TagBegginerHTML"};
inline constexpr CommandId TagBODY{"TagBODY"};
inline constexpr CommandId TagMetaName{"TagMetaName"};
inline constexpr CommandId Preview{"Preview"};
inline constexpr CommandId TagColorGet{"TagColorGet"};
inline constexpr CommandId TagColorRGB{"TagColorRGB"};
inline constexpr CommandId TagFontSet{"TagFontSet"};
inline constexpr CommandId TagFontColor{"TagFontColor"};
inline constexpr CommandId TagH{"TagH"};
inline constexpr CommandId TagHROption{"TagHROption"};
inline constexpr CommandId TagDiv{"TagDiv"};
inline constexpr CommandId TagMAQUEE{"TagMAQUEE"};
inline constexpr CommandId TagLinkFile{"TagLinkFile"};
inline constexpr CommandId TagLinkForm5{"TagLinkForm5"};
inline constexpr CommandId TagIMG{"TagIMG"};
inline constexpr CommandId TagUL{"TagUL"};
inline constexpr CommandId TagOL{"TagOL"};
inline constexpr CommandId TagLi{"TagLi"};
inline constexpr CommandId TagTABLE2{"TagTABLE2"};
inline constexpr CommandId TagTR{"TagTR"};
inline constexpr CommandId TagTD{"TagTD"};
inline constexpr CommandId TagFrame{"TagFrame"};
inline constexpr CommandId TagFRAMESET{"TagFRAMESET"};

inline constexpr CommandId TanbunTouroku{"TanbunTouroku"};

inline constexpr CommandId ViewTbrMain{"ViewTbrMain"};
inline constexpr CommandId ViewTbrHTML{"ViewTbrHTML"};
inline constexpr CommandId ViewStatusbar{"ViewStatusbar"};
inline constexpr CommandId ViewHighlighting{"ViewHighlighting"};
inline constexpr CommandId ViewLineNumbers{"ViewLineNumbers"};
inline constexpr CommandId ViewLivePreview{"ViewLivePreview"};

inline constexpr CommandId WindowCascade{"WindowCascade"};
inline constexpr CommandId WindowHorizontal{"WindowHorizontal"};
inline constexpr CommandId WindowVertical{"WindowVertical"};
inline constexpr CommandId WindowArrangeIcon{"WindowArrangeIcon"};

inline constexpr CommandId HelpVersion{"HelpVersion"};
} // namespace ids

} // namespace surimaru

Q_DECLARE_METATYPE(surimaru::CommandId)
