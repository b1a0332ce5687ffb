/*
 * Two tables indexed by object type number, one of event counts and one of names, with a
 * range-checked lookup for the names.
 */
#include "runtime/engine/object_type.h"

// The header's extern declaration gives this const array external linkage. Entries are positional:
// slot 2 (TypeFunctions) holds 100, equal to DialogFunctionCount, and slot 46 (TypePushButton)
// holds 6.
const unsigned EventCountByType[ObjectTypeCount] = {
    0,  0, 100, 18, 0,  0, 3, 0,  0,  2, 0, 1,    //  0-11
    0,  0, 0,   0,  0,  0, 0, 0,  0,  0, 1, 1,    // 12-23
    0,  0, 2,   4,  0,  0, 0, 0,  0,  0, 0, 0,    // 24-35
    0,  0, 1,   0,  0,  0, 6, 0,  0,  12, 6, 4,   // 36-47
    3,  4, 0,   5,  1,  1, 0, 12, 12, 16, 4, 9,   // 48-59
    0,  0, 0,   0,  3,  16, 1, 1, 0,  1, 0, 1,    // 60-71
    14, 11,                                       // 72-73
};

namespace {
// Must follow the enum's order; a dropped name would still compile, shifting later names down and
// leaving a null last entry.
const char* const TypeNames[ObjectTypeCount] = {
    "IfBlock", "WhileBlock", "Functions", "Dialog", "FileSystem", "Application", "Keyboard",
    "Math", "MsgBox", "Mouse", "System", "Time", "ByteArray", "CdPlayer", "Table", "DllCall",
    "File", "Font", "IniFile", "LocalNumberVar", "LocalTextVar", "DataBuffer", "MenuBar",
    "PopupMenu", "MidiPlayer", "Internet", "SocketClient", "SocketServer", "NumberVar",
    "NumberList", "Canvas", "ObjectRef", "ObjectList", "Printer", "Registry", "CommonDialog",
    "SerialPort", "Sound", "MediaPlayer", "TextVar", "StringList", "Image", "TrayIcon", "ToolTip",
    "DvdPlayer", "Animation", "PushButton", "ImageButton", "CheckBox", "ComboBox",
    "DigitDisplay", "EditBox", "Extension", "Grid", "GroupBox", "ListView", "Picture",
    "ThumbnailList", "ListBox", "MdiClient", "PdfViewer", "WebBrowser", "FlashPlayer",
    "ProgressBar", "RadioButton", "RichEdit", "ScrollBar", "Slider", "Frame", "TabControl",
    "ScrollingText", "Toolbar", "TreeView", "Video",
};
}  // namespace

// Returns a string literal, which the caller must not free.
const char* ObjectTypeName(int type)
{
    // Both -1 and 74 give "", without reading the table.
    return IsValidObjectType(type) ? TypeNames[type] : "";
}
