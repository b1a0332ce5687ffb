// Style words to the name lists of the project file and back.
#include "authoring/project/style_names.h"

#include <gtest/gtest.h>

#include "runtime/engine/object_type.h"

namespace {

// The text comes back through a reference parameter, so the helper fills it with "stale" first.
// Where a test expects an empty string, StyleBitsToNames must then have cleared the old text
// itself; appending to it or returning early would show up as "stale".
std::string Names(int type, uint32_t word, int list)
{
    std::string text = "stale";
    StyleBitsToNames(text, type, word, list);
    return text;
}

}  // namespace

// Every named bit of every type and list, set all at once: the full list in writing order.
TEST(StyleNames, WritesEveryNameInOrder)
{
    struct Case {
        int type;
        int list;
        uint32_t word;
        const char* names;
    };
    // The names are not always one per bit. Bit 0x10000 of a dialog is written twice, as
    // WS_TABSTOP and WS_MAXIMIZEBOX, and its low bits as plain digits. The low two bits of a combo
    // box or list view are one choice: 3 gives CBS_DROPDOWNLIST alone, not CBS_SIMPLE and
    // CBS_DROPDOWN. In a group box 0x300 is BS_CENTER and 0x200 BS_RIGHT, while 0x100 alone has no
    // name. Every name, the last one too, ends in a comma.
    const Case cases[] = {
        {TypeTime, 1, 0x58810000, "WS_CHILD,WS_VISIBLE,WS_DISABLED,WS_BORDER,WS_TABSTOP,"},
        {TypeTime, 2, 0x20200, "WS_EX_CLIENTEDGE,WS_EX_STATICEDGE,"},
        {TypeDialog, 1, 0x500B0007,
         "WS_CHILD,WS_VISIBLE,WS_TABSTOP,WS_MINIMIZEBOX,WS_MAXIMIZEBOX,WS_SYSMENU,1,2,4,"},
        {TypeDialog, 2, 0x88, "WS_EX_TOOLWINDOW,WS_EX_TOPMOST,"},
        {TypeDialog, 3, 0x1, "ZTX_NOCLOSEBOX,"},
        {TypePushButton, 1, 0x2F01,
         "BS_DEFPUSHBUTTON,BS_MULTILINE,BS_LEFT,BS_RIGHT,BS_TOP,BS_BOTTOM,"},
        {TypeImageButton, 1, 0x2, "BS_CHECKBOX,"},
        {TypeComboBox, 1, 0x300DC3,
         "CBS_SORT,WS_VSCROLL,WS_HSCROLL,CBS_NOINTEGRALHEIGHT,CBS_OEMCONVERT,CBS_AUTOHSCROLL,"
         "CBS_DISABLENOSCROLL,CBS_DROPDOWNLIST,"},
        {TypeComboBox, 1, 0x2, "CBS_DROPDOWN,"},
        {TypeComboBox, 1, 0x1, "CBS_SIMPLE,"},
        {TypeEditBox, 1, 0x3029FF,
         "WS_HSCROLL,WS_VSCROLL,ES_MULTILINE,ES_AUTOHSCROLL,ES_AUTOVSCROLL,ES_PASSWORD,"
         "ES_NOHIDESEL,ES_NUMBER,ES_UPPERCASE,ES_LOWERCASE,ES_READONLY,ES_CENTER,ES_RIGHT,"},
        {TypeGroupBox, 1, 0x300, "BS_CENTER,"},
        {TypeGroupBox, 1, 0x200, "BS_RIGHT,"},
        {TypeGroupBox, 1, 0x100, ""},
        {TypeListView, 1, 0x23BC,
         "LVS_AUTOARRANGE,LVS_NOLABELWRAP,LVS_NOSCROLL,LVS_SHOWSELALWAYS,LVS_SORTASCENDING,"
         "LVS_SORTDESCENDING,LVS_EDITLABELS,LVS_SINGLESEL,LVS_ICON,"},
        {TypeListView, 1, 0x1, "LVS_REPORT,"},
        {TypeListView, 1, 0x2, "LVS_SMALLICON,"},
        {TypeListView, 1, 0x3, "LVS_LIST,"},
        {TypeListView, 3, 0x10, "TVS_DISABLEDRAGDROP,"},
        {TypeListView, 4, 0x21, "LVS_EX_FULLROWSELECT,LVS_EX_GRIDLINES,"},
        {TypePicture, 1, 0x800000, "WS_BORDER,"},
        {TypeListBox, 1, 0x201B0A,
         "LBS_SORT,LBS_MULTICOLUMN,WS_VSCROLL,LBS_DISABLENOSCROLL,LBS_NOINTEGRALHEIGHT,"
         "LBS_MULTIPLESEL,LBS_EXTENDEDSEL,"},
        {TypeMdiClient, 1, 0x100000, "WS_HSCROLL,"},
        {TypeProgressBar, 1, 0x5, "PBS_SMOOTH,PBS_VERTICAL,"},
        {TypeRichEdit, 1, 0x3009C7,
         "WS_HSCROLL,WS_VSCROLL,ES_MULTILINE,ES_AUTOHSCROLL,ES_AUTOVSCROLL,ES_NOHIDESEL,"
         "ES_READONLY,ES_CENTER,ES_RIGHT,"},
        {TypeScrollBar, 1, 0x1, "SBS_VERT,"},
        {TypeSlider, 1, 0x2, "TBS_VERT,"},
        {TypeFrame, 3, 0xF, "BDR_RAISEDINNER,BDR_SUNKENINNER,BDR_RAISEDOUTER,BDR_SUNKENOUTER,"},
        {TypeFrame, 4, 0xF, "BF_LEFT,BF_RIGHT,BF_TOP,BF_BOTTOM,"},
        {TypeTabControl, 1, 0x8300, "TCS_MULTILINE,TCS_BUTTONS,TCS_FOCUSNEVER,"},
        {TypeScrollingText, 3, 0x1F, "DT_CENTER,DT_RIGHT,DT_VCENTER,DT_BOTTOM,DT_WORDBREAK,"},
        {TypeTreeView, 1, 0x3F,
         "TVS_HASLINES,TVS_LINESATROOT,TVS_HASBUTTONS,TVS_EDITLABELS,TVS_SHOWSELALWAYS,"
         "TVS_DISABLEDRAGDROP,"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Names(c.type, c.word, c.list), c.names) << c.type << " list " << c.list;
        // Two kinds of row cannot be read back to the same word: a picture writes WS_BORDER but
        // ignores it on reading, and the group box word 0x100 writes no name, so reading gives 0.
        if (c.type != TypePicture && c.word != 0x100) {
            EXPECT_EQ(StyleNamesToBits(c.type, c.names, c.list), c.word)
                << c.type << " list " << c.list;
        }
    }
}

// This goes from text to word only, because many of these inputs are not what the writer would
// produce.
TEST(StyleNames, ReadsTheEdgesOfTheFormat)
{
    struct Case {
        int type;
        int list;
        const char* names;
        uint32_t word;
    };
    // Names combine by OR: adding WS_CHILD twice would give 0x80000000 instead of 0x40000000. A
    // name unknown to the type and list adds nothing and does not stop the reading. A list number
    // without names, such as 5, gives 0 even for a common name.
    const Case cases[] = {
        {TypeEditBox, 1, "", 0},
        {TypeEditBox, 1, "WS_VISIBLE,WS_CHILD,", 0x50000000},       // order does not matter
        {TypeEditBox, 1, "\t\t\tWS_CHILD,WS_CHILD,", 0x40000000},   // nor TABs or repeats
        {TypeEditBox, 1, "WS_CHILD", 0},                            // the comma is part of it
        {TypeEditBox, 1, "ES_LEFT,", 0},
        {TypeEditBox, 1, "LBS_SORT,junk,", 0},                      // another type's name
        {TypeComboBox, 1, "CBS_SIMPLE,", 1},
        {TypeListView, 1, "LVS_ICON,", 0},
        {TypeDialog, 1, "WS_MAXIMIZEBOX,", 0x10000},
        {TypePicture, 1, "WS_CHILD,WS_BORDER,", 0x40000000},
        {TypePicture, 2, "WS_EX_CLIENTEDGE,WS_EX_STATICEDGE,", 0},
        {TypeScrollingText, 2, "WS_EX_STATICEDGE,", 0},
        {TypeScrollingText, 1, "WS_BORDER,", 0x800000},
        {TypeScrollingText, 3, "DT_LEFT,DT_TOP,", 0},
        {-3, 1, "WS_CHILD,BS_CHECKBOX,", 0x40000000},                // no type: common names
        {TypeEditBox, 5, "WS_CHILD,", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StyleNamesToBits(c.type, c.names, c.list), c.word) << c.names;
}

TEST(StyleNames, WritesNothingForBitsWithoutName)
{
    // Bits without a name are dropped silently, so a word can lose information when written:
    // 0x1000 in an edit box leaves no trace in the text.
    EXPECT_EQ(Names(TypeEditBox, 0, 1), "");
    EXPECT_EQ(Names(TypeEditBox, 0x1000, 1), "");
    // Zero is a value of the two-bit choice here and has a name, so an empty word still writes
    // text.
    EXPECT_EQ(Names(TypeComboBox, 0, 1), "CBS_SIMPLE,");
    EXPECT_EQ(Names(TypeListView, 0, 1), "LVS_ICON,");
    EXPECT_EQ(Names(TypeEditBox, 0xFFFFFFFF, 3), "");
    EXPECT_EQ(Names(TypeEditBox, 0xFFFFFFFF, 0), "");
}

// Writing what was read gives the text read: the property a project file needs to come back
// byte for byte. Only the frame names that a picture or scrolling text never takes back differ.
TEST(StyleNames, WriteReadWriteIsStable)
{
    // Zero, all bits at once, then each single bit at indexes 2 to 33. The unsigned 1u keeps the
    // shift into bit 31 well defined.
    uint32_t words[34] = {0, 0xFFFFFFFF};
    for (int bit = 0; bit < 32; ++bit) words[bit + 2] = 1u << bit;
    // The range deliberately includes -1 and ObjectTypeCount itself, so the property is also
    // checked at both ends of the type numbers.
    for (int type = -1; type <= ObjectTypeCount; ++type)
        for (int list = 1; list <= StyleListCount; ++list)
            for (uint32_t word : words) {
                // The loop variable is a copy, so clearing bits here leaves the array intact for
                // the next type and list. 0x800000 is WS_BORDER, and 0x20200 below is
                // WS_EX_STATICEDGE plus WS_EX_CLIENTEDGE.
                if (type == TypePicture && list == 1) word &= ~0x800000u;
                if ((type == TypePicture || type == TypeScrollingText) && list == 2)
                    word &= ~0x20200u;
                // Texts are compared, not words, since the word may change on the way: a combo box
                // word of 0 writes "CBS_SIMPLE,", which reads as 1, which writes "CBS_SIMPLE,"
                // again.
                std::string first = Names(type, word, list);
                std::string second = Names(type, StyleNamesToBits(type, first, list), list);
                EXPECT_EQ(second, first) << "type " << type << " list " << list << " word "
                                         << std::hex << word;
            }
}
