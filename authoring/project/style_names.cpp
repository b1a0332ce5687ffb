/*
 * Converts style words to name lists and back from a single table, so both directions agree on
 * names and bits. StyleBitsToNames walks the table and writes the names whose bits match;
 * StyleNamesToBits walks it too and looks each name up in the text, instead of splitting the text.
 * The rule of an entry says where the two directions differ. Table order matters: it is the order
 * of the written names, and it lets a type's own entry undo a bit that a common name has just set.
 */
#include "authoring/project/style_names.h"

#include "runtime/engine/object_type.h"

namespace {

constexpr int AnyType = -1;

// Only Named entries are ever written; the other two exist for reading alone.
enum class Rule {
    Named,       // reading adds bits; written when (word & mask) == bits
    ReadOnly,    // read for old files, adds nothing, never written
    ReadClears,  // never written by the type; reading clears the bit a common name just set
};

// The same name may stand in several entries with other bits or another list: TVS_DISABLEDRAGDROP
// is in list 3 for a list view and in list 1 for a tree view.
struct StyleName {
    int type;           // AnyType: a name every type has
    int list;           // 1-4
    // The comma marks the end of the name in a search: without it "CBS_DROPDOWN" would also be
    // found in "CBS_DROPDOWNLIST,". The start is not marked, so a new name must not be the tail of
    // another name of the same type and list.
    const char* name;   // with its comma
    uint32_t bits;
    // The bits looked at when writing; those outside it have no influence on this name.
    uint32_t mask;
    Rule rule;
};

// The bits serve as their own mask, so the name is written whenever they are set, whatever the
// rest of the word holds.
constexpr StyleName Flag(int type, int list, const char* name, uint32_t bits)
{
    return {type, list, name, bits, bits, Rule::Named};
}
// One value of a field of several bits: exactly one name of the field is written.
constexpr StyleName Choice(int type, int list, const char* name, uint32_t value, uint32_t field)
{
    // The whole field is compared: with field 0x3, the word 0x102 gives 0x2 and writes only
    // "CBS_DROPDOWN,". As a flag, 0x2 would also match a field of 0x3. A value without an entry
    // writes nothing, as with 0x100 in the group box's field 0x300.
    return {type, list, name, value, field, Rule::Named};
}
constexpr StyleName Ignored(int type, int list, const char* name)
{
    // A mask of 0 would match every word, so it is the ReadOnly rule that keeps the name from
    // being written.
    return {type, list, name, 0, 0, Rule::ReadOnly};
}
// Works only when it stands after the entry that sets the same bit, which is why the common names
// head the table.
constexpr StyleName Cleared(int type, int list, const char* name, uint32_t bits)
{
    return {type, list, name, bits, bits, Rule::ReadClears};
}

// In writing order; the common names come first and are tested before a type's own.
const StyleName styleNames[] = {
    Flag(AnyType, 1, "WS_CHILD,", 0x40000000),
    Flag(AnyType, 1, "WS_VISIBLE,", 0x10000000),
    Flag(AnyType, 1, "WS_DISABLED,", 0x8000000),
    Flag(AnyType, 1, "WS_BORDER,", 0x800000),
    Flag(AnyType, 1, "WS_TABSTOP,", 0x10000),
    Flag(AnyType, 2, "WS_EX_CLIENTEDGE,", 0x200),
    Flag(AnyType, 2, "WS_EX_STATICEDGE,", 0x20000),

    // The dialog's window style is its flag word: the maximize box shares the tab stop's bit,
    // and 1, 2 and 4 are flags the runtime turns into window styles.
    Flag(TypeDialog, 1, "WS_MINIMIZEBOX,", 0x20000),
    Flag(TypeDialog, 1, "WS_MAXIMIZEBOX,", 0x10000),
    Flag(TypeDialog, 1, "WS_SYSMENU,", 0x80000),
    Flag(TypeDialog, 1, "1,", 0x1),
    Flag(TypeDialog, 1, "2,", 0x2),
    Flag(TypeDialog, 1, "4,", 0x4),
    Flag(TypeDialog, 2, "WS_EX_TOOLWINDOW,", 0x80),
    Flag(TypeDialog, 2, "WS_EX_TOPMOST,", 0x8),
    Flag(TypeDialog, 3, "ZTX_NOCLOSEBOX,", 0x1),

    Flag(TypePushButton, 1, "BS_DEFPUSHBUTTON,", 0x1),
    Flag(TypePushButton, 1, "BS_MULTILINE,", 0x2000),
    Flag(TypePushButton, 1, "BS_LEFT,", 0x100),
    Flag(TypePushButton, 1, "BS_RIGHT,", 0x200),
    Flag(TypePushButton, 1, "BS_TOP,", 0x400),
    Flag(TypePushButton, 1, "BS_BOTTOM,", 0x800),

    Flag(TypeImageButton, 1, "BS_CHECKBOX,", 0x2),

    Flag(TypeComboBox, 1, "CBS_SORT,", 0x100),
    Flag(TypeComboBox, 1, "WS_VSCROLL,", 0x200000),
    Flag(TypeComboBox, 1, "WS_HSCROLL,", 0x100000),
    Flag(TypeComboBox, 1, "CBS_NOINTEGRALHEIGHT,", 0x400),
    Flag(TypeComboBox, 1, "CBS_OEMCONVERT,", 0x80),
    Flag(TypeComboBox, 1, "CBS_AUTOHSCROLL,", 0x40),
    Flag(TypeComboBox, 1, "CBS_DISABLENOSCROLL,", 0x800),
    Choice(TypeComboBox, 1, "CBS_SIMPLE,", 0x0, 0x3),  // kind 0 is shown as simple too
    Choice(TypeComboBox, 1, "CBS_SIMPLE,", 0x1, 0x3),
    Choice(TypeComboBox, 1, "CBS_DROPDOWN,", 0x2, 0x3),
    Choice(TypeComboBox, 1, "CBS_DROPDOWNLIST,", 0x3, 0x3),

    Flag(TypeEditBox, 1, "WS_HSCROLL,", 0x100000),
    Flag(TypeEditBox, 1, "WS_VSCROLL,", 0x200000),
    Flag(TypeEditBox, 1, "ES_MULTILINE,", 0x4),
    Flag(TypeEditBox, 1, "ES_AUTOHSCROLL,", 0x80),
    Flag(TypeEditBox, 1, "ES_AUTOVSCROLL,", 0x40),
    Flag(TypeEditBox, 1, "ES_PASSWORD,", 0x20),
    Flag(TypeEditBox, 1, "ES_NOHIDESEL,", 0x100),
    Flag(TypeEditBox, 1, "ES_NUMBER,", 0x2000),
    Flag(TypeEditBox, 1, "ES_UPPERCASE,", 0x8),
    Flag(TypeEditBox, 1, "ES_LOWERCASE,", 0x10),
    Flag(TypeEditBox, 1, "ES_READONLY,", 0x800),
    Ignored(TypeEditBox, 1, "ES_LEFT,"),
    Flag(TypeEditBox, 1, "ES_CENTER,", 0x1),
    Flag(TypeEditBox, 1, "ES_RIGHT,", 0x2),

    Choice(TypeGroupBox, 1, "BS_CENTER,", 0x300, 0x300),
    Choice(TypeGroupBox, 1, "BS_RIGHT,", 0x200, 0x300),

    Flag(TypeListView, 1, "LVS_AUTOARRANGE,", 0x100),
    Flag(TypeListView, 1, "LVS_NOLABELWRAP,", 0x80),
    Flag(TypeListView, 1, "LVS_NOSCROLL,", 0x2000),
    Flag(TypeListView, 1, "LVS_SHOWSELALWAYS,", 0x8),
    Flag(TypeListView, 1, "LVS_SORTASCENDING,", 0x10),
    Flag(TypeListView, 1, "LVS_SORTDESCENDING,", 0x20),
    Flag(TypeListView, 1, "LVS_EDITLABELS,", 0x200),
    Flag(TypeListView, 1, "LVS_SINGLESEL,", 0x4),
    Choice(TypeListView, 1, "LVS_ICON,", 0x0, 0x3),
    Choice(TypeListView, 1, "LVS_REPORT,", 0x1, 0x3),
    Choice(TypeListView, 1, "LVS_SMALLICON,", 0x2, 0x3),
    Choice(TypeListView, 1, "LVS_LIST,", 0x3, 0x3),
    Flag(TypeListView, 3, "TVS_DISABLEDRAGDROP,", 0x10),
    Flag(TypeListView, 4, "LVS_EX_FULLROWSELECT,", 0x20),
    Flag(TypeListView, 4, "LVS_EX_GRIDLINES,", 0x1),

    // Written like any type's common names but never taken back: a picture, and a scrolling
    // text for its edges, loads with these bits clear.
    Cleared(TypePicture, 1, "WS_BORDER,", 0x800000),
    Cleared(TypePicture, 2, "WS_EX_CLIENTEDGE,", 0x200),
    Cleared(TypePicture, 2, "WS_EX_STATICEDGE,", 0x20000),

    Flag(TypeListBox, 1, "LBS_SORT,", 0x2),
    Flag(TypeListBox, 1, "LBS_MULTICOLUMN,", 0x200),
    Flag(TypeListBox, 1, "WS_VSCROLL,", 0x200000),
    Flag(TypeListBox, 1, "LBS_DISABLENOSCROLL,", 0x1000),
    Flag(TypeListBox, 1, "LBS_NOINTEGRALHEIGHT,", 0x100),
    Flag(TypeListBox, 1, "LBS_MULTIPLESEL,", 0x8),
    Flag(TypeListBox, 1, "LBS_EXTENDEDSEL,", 0x800),

    Flag(TypeMdiClient, 1, "WS_HSCROLL,", 0x100000),

    Flag(TypeProgressBar, 1, "PBS_SMOOTH,", 0x1),
    Flag(TypeProgressBar, 1, "PBS_VERTICAL,", 0x4),

    Flag(TypeRichEdit, 1, "WS_HSCROLL,", 0x100000),
    Flag(TypeRichEdit, 1, "WS_VSCROLL,", 0x200000),
    Flag(TypeRichEdit, 1, "ES_MULTILINE,", 0x4),
    Flag(TypeRichEdit, 1, "ES_AUTOHSCROLL,", 0x80),
    Flag(TypeRichEdit, 1, "ES_AUTOVSCROLL,", 0x40),
    Flag(TypeRichEdit, 1, "ES_NOHIDESEL,", 0x100),
    Flag(TypeRichEdit, 1, "ES_READONLY,", 0x800),
    Ignored(TypeRichEdit, 1, "ES_LEFT,"),
    Flag(TypeRichEdit, 1, "ES_CENTER,", 0x1),
    Flag(TypeRichEdit, 1, "ES_RIGHT,", 0x2),

    Flag(TypeScrollBar, 1, "SBS_VERT,", 0x1),

    Flag(TypeSlider, 1, "TBS_VERT,", 0x2),

    Flag(TypeFrame, 3, "BDR_RAISEDINNER,", 0x4),
    Flag(TypeFrame, 3, "BDR_SUNKENINNER,", 0x8),
    Flag(TypeFrame, 3, "BDR_RAISEDOUTER,", 0x1),
    Flag(TypeFrame, 3, "BDR_SUNKENOUTER,", 0x2),
    Flag(TypeFrame, 4, "BF_LEFT,", 0x1),
    Flag(TypeFrame, 4, "BF_RIGHT,", 0x4),
    Flag(TypeFrame, 4, "BF_TOP,", 0x2),
    Flag(TypeFrame, 4, "BF_BOTTOM,", 0x8),

    Flag(TypeTabControl, 1, "TCS_MULTILINE,", 0x200),
    Flag(TypeTabControl, 1, "TCS_BUTTONS,", 0x100),
    Flag(TypeTabControl, 1, "TCS_FOCUSNEVER,", 0x8000),

    Cleared(TypeScrollingText, 2, "WS_EX_CLIENTEDGE,", 0x200),
    Cleared(TypeScrollingText, 2, "WS_EX_STATICEDGE,", 0x20000),
    Ignored(TypeScrollingText, 3, "DT_LEFT,"),
    Flag(TypeScrollingText, 3, "DT_CENTER,", 0x1),
    Flag(TypeScrollingText, 3, "DT_RIGHT,", 0x2),
    Ignored(TypeScrollingText, 3, "DT_TOP,"),
    Flag(TypeScrollingText, 3, "DT_VCENTER,", 0x4),
    Flag(TypeScrollingText, 3, "DT_BOTTOM,", 0x8),
    Flag(TypeScrollingText, 3, "DT_WORDBREAK,", 0x10),

    Flag(TypeTreeView, 1, "TVS_HASLINES,", 0x2),
    Flag(TypeTreeView, 1, "TVS_LINESATROOT,", 0x4),
    Flag(TypeTreeView, 1, "TVS_HASBUTTONS,", 0x1),
    Flag(TypeTreeView, 1, "TVS_EDITLABELS,", 0x8),
    Flag(TypeTreeView, 1, "TVS_SHOWSELALWAYS,", 0x20),
    Flag(TypeTreeView, 1, "TVS_DISABLEDRAGDROP,", 0x10),
};

bool Applies(const StyleName& entry, int type, int list)
{
    // The list must match for common names too, because each list describes a different word:
    // 0x200 is a client edge in list 2 but something else in list 1.
    return entry.list == list && (entry.type == AnyType || entry.type == type);
}

}  // namespace

// An edit box with the word 0x50000080 in list 1 gives "WS_CHILD,WS_VISIBLE,ES_AUTOHSCROLL,".
// Where two entries share a bit, both names are written: a dialog with 0x10000 gets "WS_TABSTOP,"
// and "WS_MAXIMIZEBOX,".
void StyleBitsToNames(std::string& result, int type, uint32_t word, int list)
{
    // The caller's string is replaced, not extended, even when no name follows.
    result.clear();
    for (const StyleName& entry : styleNames) {
        if (!Applies(entry, type, list)) continue;
        // The Named test also keeps a picture's border from being written twice: the common entry
        // writes it, and the Cleared entry of the same name is passed over.
        if (entry.rule == Rule::Named && (word & entry.mask) == entry.bits) result += entry.name;
    }
}

uint32_t StyleNamesToBits(int type, const std::string& text, int list)
{
    uint32_t word = 0;
    for (const StyleName& entry : styleNames) {
        // The search ignores case nowhere: a name counts only when spelled exactly as in the
        // table.
        if (!Applies(entry, type, list) || text.find(entry.name) == std::string::npos) continue;
        switch (entry.rule) {
        // Values of one field are merged, not replaced. "CBS_SIMPLE," finds both of its entries
        // and gives 0 | 1 = 1, so a combo box of kind 0 comes back as kind 1 after a save and a
        // load.
        case Rule::Named: word |= entry.bits; break;
        case Rule::ReadOnly: break;
        // For a picture, "WS_CHILD,WS_BORDER," first gives 0x40800000 from the common names; this
        // then takes 0x800000 away and leaves 0x40000000.
        case Rule::ReadClears: word &= ~entry.bits; break;
        }
    }
    return word;
}
