// The 74 object types. The numbers are stored in project files and executables and address the
// action routing, the factory and the window procedures: never renumber them.
#pragma once

enum ObjectType : int {
    TypeIfBlock = 0, TypeWhileBlock, TypeFunctions, TypeDialog, TypeFileSystem, TypeApplication,
    TypeKeyboard, TypeMath, TypeMsgBox, TypeMouse, TypeSystem, TypeTime,
    TypeByteArray = 12, TypeCdPlayer, TypeTable, TypeDllCall, TypeFile, TypeFont, TypeIniFile,
    TypeLocalNumberVar, TypeLocalTextVar, TypeDataBuffer, TypeMenuBar, TypePopupMenu,
    TypeMidiPlayer, TypeInternet, TypeSocketClient, TypeSocketServer, TypeNumberVar,
    TypeNumberList, TypeCanvas, TypeObjectRef, TypeObjectList, TypePrinter, TypeRegistry,
    TypeCommonDialog, TypeSerialPort, TypeSound, TypeMediaPlayer, TypeTextVar, TypeStringList,
    TypeImage, TypeTrayIcon, TypeToolTip, TypeDvdPlayer,
    TypeAnimation = 45, TypePushButton, TypeImageButton, TypeCheckBox, TypeComboBox,
    TypeDigitDisplay, TypeEditBox, TypeExtension, TypeGrid, TypeGroupBox, TypeListView,
    TypePicture, TypeThumbnailList, TypeListBox, TypeMdiClient, TypePdfViewer, TypeWebBrowser,
    TypeFlashPlayer, TypeProgressBar, TypeRadioButton, TypeRichEdit, TypeScrollBar, TypeSlider,
    TypeFrame, TypeTabControl, TypeScrollingText, TypeToolbar, TypeTreeView, TypeVideo,
};

constexpr int ObjectTypeCount = 74;
constexpr int BuiltInObjectCount = 12;   // slots 0-11 of every dialog hold types 0-11
constexpr int DialogObjectSlot = 3;      // the dialog window's own object
constexpr int FirstControlType = TypeAnimation;
constexpr int DialogFunctionCount = 100;

inline bool IsValidObjectType(int type) { return type >= 0 && type < ObjectTypeCount; }

// Number of events of every object of each type, in type order.
extern const unsigned EventCountByType[ObjectTypeCount];

// The type's name as the project formats and the catalogue write it ("IfBlock" ... "Video");
// "" for a number outside 0-73.
const char* ObjectTypeName(int type);
