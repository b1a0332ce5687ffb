// The routing of every (object type, action number) pair, one table per type in number order.
// A number absent from its type's table is a gap: the action does nothing. An entry whose
// handler is null does nothing either: a statement (answered by its code alone) or an action
// whose handler is not built yet. Building one is a one-line change of its entry.
#include "runtime/engine/action_routing.h"

#include <cstddef>

#include "runtime/actions/activex_view_actions.h"
#include "runtime/actions/animation_actions.h"
#include "runtime/actions/application_actions.h"
#include "runtime/actions/bytearray_actions.h"
#include "runtime/actions/canvas_actions.h"
#include "runtime/actions/commondialog_actions.h"
#include "runtime/actions/checkbox_radio_actions.h"
#include "runtime/actions/cdplayer_actions.h"
#include "runtime/actions/databuffer_actions.h"
#include "runtime/actions/digitdisplay_actions.h"
#include "runtime/actions/dialog_actions.h"
#include "runtime/actions/dllcall_actions.h"
#include "runtime/actions/editbox_actions.h"
#include "runtime/actions/dvd_actions.h"
#include "runtime/actions/extension_actions.h"
#include "runtime/actions/file_actions.h"
#include "runtime/actions/filesystem_actions.h"
#include "runtime/actions/font_actions.h"
#include "runtime/actions/frame_actions.h"
#include "runtime/actions/grid_actions.h"
#include "runtime/actions/image_actions.h"
#include "runtime/actions/imagebutton_actions.h"
#include "runtime/actions/inifile_actions.h"
#include "runtime/actions/internet_actions.h"
#include "runtime/actions/keyboard_actions.h"
#include "runtime/actions/listbox_combobox_actions.h"
#include "runtime/actions/listview_actions.h"
#include "runtime/actions/math_actions.h"
#include "runtime/actions/menu_actions.h"
#include "runtime/actions/mdiclient_actions.h"
#include "runtime/actions/media_actions.h"
#include "runtime/actions/midi_actions.h"
#include "runtime/actions/mouse_actions.h"
#include "runtime/actions/msgbox_actions.h"
#include "runtime/actions/numberlist_actions.h"
#include "runtime/actions/numbervar_actions.h"
#include "runtime/actions/object_actions.h"
#include "runtime/actions/objectref_actions.h"
#include "runtime/actions/picture_actions.h"
#include "runtime/actions/printer_actions.h"
#include "runtime/actions/progressbar_actions.h"
#include "runtime/actions/range_actions.h"
#include "runtime/actions/registry_actions.h"
#include "runtime/actions/richedit_actions.h"
#include "runtime/actions/scrollingtext_actions.h"
#include "runtime/actions/serialport_actions.h"
#include "runtime/actions/socket_actions.h"
#include "runtime/actions/sound_actions.h"
#include "runtime/actions/stringlist_actions.h"
#include "runtime/actions/system_actions.h"
#include "runtime/actions/tabcontrol_actions.h"
#include "runtime/actions/table_actions.h"
#include "runtime/actions/textvar_actions.h"
#include "runtime/actions/thumbnaillist_actions.h"
#include "runtime/actions/toolbar_actions.h"
#include "runtime/actions/time_actions.h"
#include "runtime/actions/tooltip_actions.h"
#include "runtime/actions/trayicon_actions.h"
#include "runtime/actions/treeview_actions.h"
#include "runtime/actions/window_actions.h"
#include "runtime/engine/conditions.h"
#include "runtime/engine/dialog_functions.h"
#include "runtime/engine/object_type.h"

namespace {

// A view of one route table, so that tables of different lengths can stand side by side in
// RoutesByType and go through the same Enter. It owns nothing and is copied freely; the entries
// stay in the namespace-level arrays, and the routing table later points at those same entries.
// The default value is an empty view, which is how a type with no actions of its own is written:
// types 46 and 54 use it and answer just the common object and window actions.
struct TypeRoutes {
    // First entry of a table that lives as long as the program. Null in an empty view, which is
    // harmless because Enter dereferences it only for indexes below count.
    const ActionRoute* routes = nullptr;
    // Number of entries in the table, not its highest action number. SliderRoutes holds 7 entries
    // although its numbers run from 31 to 41, so count must not be used as a limit for action
    // numbers.
    size_t count = 0;
};

// Wraps a table together with its length. The array is taken by reference so that the compiler
// deduces N from it; as a plain pointer parameter the length would be lost and would have to be
// kept in step by hand. KeyboardRoutes, for instance, gives a count of 4 and ObjectRoutes a count
// of 2, and adding a line to a table changes its count with no other edit. The argument has to be
// an array with static storage, since the view and later the routing table keep pointers into it.
template <size_t N>
constexpr TypeRoutes Routes(const ActionRoute (&routes)[N])
{
    // The array decays to a pointer to its first entry here; no entry is copied, so the addresses
    // Enter stores are those of the tables above.
    return {routes, N};
}

// Common to the Dialog object and types 12 to 73.
constexpr ActionRoute ObjectRoutes[] = {
    {0, Object_GetId},
    {1, Object_GetName},
};

// Common to the Dialog object and the window controls (types 45 to 73).
constexpr ActionRoute WindowRoutes[] = {
    {2, Window_SetEnabled},  // SetEnabled
    {3, Window_SetRedraw},  // SetRedraw
    {4, Window_GetHeight},  // GetHeight
    {5, Window_GetClientHeight},  // GetClientHeight
    {6, Window_GetClientWidth},  // GetClientWidth
    {7, Window_GetClientOffsetX},  // GetClientOffsetX
    {8, Window_GetClientOffsetY},  // GetClientOffsetY
    {9, Window_GetText},  // GetText
    {10, Window_GetUserValue},  // GetUserValue
    {11, Window_GetWidth},  // GetWidth
    {12, Window_GetHandle},  // GetHandle
    {13, Window_GetX},  // GetX
    {14, Window_GetY},  // GetY
    {15, Window_HasFocus},  // HasFocus
    {16, Window_IsEnabled},  // IsEnabled
    {17, Window_IsVisible},  // IsVisible
    {18, Window_Redraw},  // Redraw
    {19, Window_SetFocus},  // SetFocus
    {20, Window_SetFont},  // SetFont
    {21, Window_SetPosition},  // SetPosition
    {22, Window_SetSize},  // SetSize
    {23, Window_SetClientSize},  // SetClientSize
    {24, Window_SetText},  // SetText
    {25, Window_SetUserValue},  // SetUserValue
    {26, Window_SetVisible},  // SetVisible
    {27, Window_ClientToScreenX},  // ClientToScreenX
    {28, Window_ScreenToClientX},  // ScreenToClientX
    {29, Window_ClientToScreenY},  // ClientToScreenY
    {30, Window_ScreenToClientY},  // ScreenToClientY
};

// IfBlock (0)
constexpr ActionRoute IfBlockRoutes[] = {
    {0, TestCondition, CodeIfTrue},  // If
    {1, nullptr, CodeElse},  // Else
    {2, nullptr, CodeEndIf},  // End If
};

// WhileBlock (1)
constexpr ActionRoute WhileBlockRoutes[] = {
    {0, TestCondition, CodeLoopTrue},  // loop head
    {1, nullptr, CodeLoopEnd},  // loop end
};

// Functions (2)
constexpr ActionRoute FunctionsRoutes[] = {
    {0, CallFunction},
    {1, CallSubApplicationFunction},
};

// Dialog (3)
constexpr ActionRoute DialogRoutes[] = {
    {31, Dialog_Center},  // Center
    {32, Dialog_Close},  // Close
    {33, Dialog_SetAcceptFiles},  // SetAcceptFiles
    {34, Dialog_EnableEvents},  // EnableEvents
    {35, Dialog_GetBackColor},  // GetBackColor
    {36, Dialog_GetControlCount},  // GetControlCount
    {37, Dialog_GetControlId},  // GetControlId
    {38, Dialog_GetMaxHeight},  // GetMaxHeight
    {39, Dialog_GetMaxWidth},  // GetMaxWidth
    {40, Dialog_GetMinHeight},  // GetMinHeight
    {41, Dialog_GetMinWidth},  // GetMinWidth
    {42, Dialog_GetScrollLineStep},  // GetScrollLineStep
    {43, Dialog_GetScrollMax},  // GetScrollMax
    {44, Dialog_GetScrollMin},  // GetScrollMin
    {45, Dialog_GetScrollPageStep},  // GetScrollPageStep
    {46, Dialog_GetScrollPos},  // GetScrollPos
    {47, Dialog_IsActive},  // IsActive
    {48, Dialog_IsMaximized},  // IsMaximized
    {49, Dialog_IsMinimized},  // IsMinimized
    {50, Dialog_IsOpen},  // IsOpen
    {51, Dialog_Maximize},  // Maximize
    {52, Dialog_Minimize},  // Minimize
    {53, Dialog_Open},  // Open
    {54, Dialog_OpenModal},  // OpenModal
    {55, Dialog_RedrawAll},  // RedrawAll
    {56, Dialog_Restore},  // Restore
    {57, Dialog_Scroll},  // Scroll
    {58, Dialog_SetBackColor},  // SetBackColor
    {59, Dialog_SetFont},  // SetFontAll
    {60, Dialog_SetIcon},  // SetIcon
    {61, Dialog_SetMaxSize},  // SetMaxSize
    {62, Dialog_SetMinSize},  // SetMinSize
    {63, Dialog_SetScrollLineStep},  // SetScrollLineStep
    {64, Dialog_SetScrollPageStep},  // SetScrollPageStep
    {65, Dialog_SetScrollPos},  // SetScrollPos
    {66, Dialog_SetScrollRange},  // SetScrollRange
    {67, Dialog_SetTopMost},  // SetTopMost
    {68, Dialog_ShowScrollBar},  // ShowScrollBar
};

// FileSystem (4)
constexpr ActionRoute FileSystemRoutes[] = {
    {0, FileSystem_AppendFile},  // AppendFile
    {1, FileSystem_ConvertBmpToJpeg},  // ConvertBmpToJpeg
    {2, FileSystem_CompressFile},  // CompressFile
    {3, FileSystem_CopyFile},  // CopyFile
    {4, FileSystem_ExtractEmbedded},  // ExtractEmbedded
    {5, FileSystem_CreateShortcut},  // CreateShortcut
    {6, FileSystem_ExpandFile},  // ExpandFile
    {7, FileSystem_DeleteFile},  // DeleteFile
    {8, FileSystem_RemoveFolder},  // RemoveFolder
    {9, FileSystem_EmptyRecycleBin},  // EmptyRecycleBin
    {10, FileSystem_Execute},  // Execute
    {11, FileSystem_FileExists},  // FileExists
    {12, FileSystem_ListFolder},  // ListFolder
    {13, FileSystem_GetTempFileName},  // GetTempFileName
    {14, FileSystem_GetCurrentFolder},  // GetCurrentFolder
    {15, FileSystem_GetDiskFree},  // GetDiskFree
    {16, FileSystem_GetDiskSize},  // GetDiskSize
    {17, FileSystem_GetDrive},  // GetDrive
    {18, FileSystem_GetExtension},  // GetExtension
    {19, FileSystem_GetFolderNoDrive},  // GetFolderNoDrive
    {20, FileSystem_GetListedName},  // GetListedName
    {21, FileSystem_GetListedCount},  // GetListedCount
    {22, FileSystem_GetFileTitle},  // GetFileTitle
    {23, FileSystem_GetFileName},  // GetFileName
    {24, FileSystem_GetFileSize},  // GetFileSize
    {25, FileSystem_GetFileTime},  // GetFileTime
    {26, FileSystem_GetShortPath},  // GetShortPath
    {27, FileSystem_FolderExists},  // FolderExists
    {28, FileSystem_CreateFile},  // CreateFile
    {29, FileSystem_CreateFolder},  // CreateFolder
    {30, FileSystem_Rename},  // Rename
    {31, FileSystem_SetCurrentFolder},  // SetCurrentFolder
};

// Application (5)
constexpr ActionRoute ApplicationRoutes[] = {
    {0, nullptr, CodeLoopBreak},  // Break
    {1, nullptr, CodeLoopContinue},  // Continue
    {2, nullptr, CodeEndApplication},  // EndApplication
    {3, Application_Format},
    {4, Application_GetAuthor},
    {5, Application_GetExeFolder},
    {6, Application_GetName},
    {7, Application_GetExePath},
    {8, Application_ToBinary},
    {9, Application_GetBlue},
    {10, Application_Chr},
    {11, Application_NewLine},
    {12, Application_Asc},
    {13, Application_GetClipboardText},
    {14, Application_GetCommandLine},
    {15, Application_FromBinary},
    {16, Application_FromHex},
    {17, Application_GetGreen},
    {18, Application_ToHex},
    {19, Application_GetArgument},
    {20, Application_GetArgumentCount},
    {21, Application_GetRed},
    {22, Application_WindowFromPoint},
    {23, Application_Return, CodeReturn},  // then the run ends
    {24, Application_Rgb},
    {25, Application_SetClipboardText},
    {26, Application_Wait},
};

// Keyboard (6)
constexpr ActionRoute KeyboardRoutes[] = {
    {0, Keyboard_PressKey},
    {1, Keyboard_KeyDown},
    {2, Keyboard_KeyUp},
    {3, Keyboard_IsKeyDown},
};

// Math (7)
constexpr ActionRoute MathRoutes[] = {
    {0, Math_Abs},
    {1, Math_Acos},
    {2, Math_Asin},
    {3, Math_Atan},
    {4, Math_BitAnd},
    {5, Math_GetBit},
    {6, Math_BitLength},
    {7, Math_BitOr},
    {8, Math_BitXor},
    {9, Math_Cos},
    {10, Math_Distance},
    {11, Math_Distance3D},
    {12, Math_Exp},
    {13, Math_GetAngle},
    {14, Math_Log},
    {15, Math_Mod},
    {16, Math_Pi},
    {17, Math_PointInCircle},
    {18, Math_PointInRect},
    {19, Math_PointInTriangle},
    {20, Math_Pow},
    {21, Math_Random},
    {22, Math_Round},
    {23, Math_RoundTo},
    {24, Math_Sin},
    {25, Math_Sqrt},
    {26, Math_Tan},
    {27, Math_PointTowardX},
    {28, Math_PointTowardY},
};

// MsgBox (8)
constexpr ActionRoute MsgBoxRoutes[] = {
    {0, MsgBox_Show},
};

// Mouse (9)
constexpr ActionRoute MouseRoutes[] = {
    {0, Mouse_LeftClick},
    {1, Mouse_LeftDoubleClick},
    {2, Mouse_LeftDown},
    {3, Mouse_LeftUp},
    {4, Mouse_MiddleClick},
    {5, Mouse_MiddleDoubleClick},
    {6, Mouse_MiddleDown},
    {7, Mouse_MiddleUp},
    {8, Mouse_RightClick},
    {9, Mouse_RightDoubleClick},
    {10, Mouse_RightDown},
    {11, Mouse_RightUp},
    {12, Mouse_GetScreenX},
    {13, Mouse_GetX},
    {14, Mouse_GetScreenY},
    {15, Mouse_GetY},
    {16, Mouse_HasCapture},
    {17, Mouse_IsLeftDown},
    {18, Mouse_IsMiddleDown},
    {19, Mouse_IsRightDown},
    {20, Mouse_SetCapture},
    {21, Mouse_SetCursor},
    {22, Mouse_SetScreenPos},
    {23, Mouse_SetPos},
    {24, Mouse_ShowCursor},
};

// System (10)
constexpr ActionRoute SystemRoutes[] = {
    {0, System_GetComputerName},
    {1, System_GetWorkAreaBottom},
    {2, System_GetDesktopFolder},
    {3, System_GetWorkAreaLeft},
    {4, System_GetWorkAreaRight},
    {5, System_GetWorkAreaTop},
    {6, System_GetVolumeSerial},
    {7, System_GetFontsFolder},
    {8, System_ListFonts},
    {9, System_GetQuickLaunchFolder},
    {10, System_GetRecentFolder},
    {11, System_GetColorDepth},
    {12, System_GetScreenHeight},
    {13, System_GetScreenWidth},
    {14, System_GetProgramsFolder},
    {15, System_GetStartupFolder},
    {16, System_GetSysColor},
    {17, System_GetSystemFolder},
    {18, System_GetTempFolder},
    {19, System_GetUserName},
    {20, System_GetWindowsFolder},
    {21, System_InstallFont},
    {22, System_SetSysColor},
};

// Time (11)
constexpr ActionRoute TimeRoutes[] = {
    {0, Time_FormatDuration},
    {1, Time_GetAppRunTime},
    {2, Time_GetDay},
    {3, Time_GetDialogRunTime},
    {4, Time_GetHour},
    {5, Time_GetMinute},
    {6, Time_GetMonth},
    {7, Time_GetSecond},
    {8, Time_GetTickCount},
    {9, Time_GetYear},
    {10, Time_SetLocalTime},
    {11, Time_SetTimer},
    {12, Time_KillTimer},
};

// ByteArray (12)
constexpr ActionRoute ByteArrayRoutes[] = {
    {2, ByteArray_GetByte},
    {3, ByteArray_GetAddress},
    {4, ByteArray_GetSize},
    {5, ByteArray_LoadFile},
    {6, ByteArray_LoadFromBuffer},
    {7, ByteArray_LoadEmbedded},
    {8, ByteArray_SetByte},
    {9, ByteArray_Fill},
    {10, ByteArray_Resize},
};

// CdPlayer (13)
constexpr ActionRoute CdPlayerRoutes[] = {
    {2, CdPlayer_OpenDoor},
    {3, CdPlayer_GetPosition},
    {4, CdPlayer_GetCurrentTrack},
    {5, CdPlayer_GetTrackPosition},
    {6, CdPlayer_GetLength},
    {7, CdPlayer_GetTrackCount},
    {8, CdPlayer_GetTrackLength},
    {9, CdPlayer_GetTrackStart},
    {10, CdPlayer_Open},
    {11, CdPlayer_Pause},
    {12, CdPlayer_PlayTrack},
    {13, CdPlayer_Play},
    {14, CdPlayer_Resume},
    {15, CdPlayer_Stop},
};

// Table (14)
constexpr ActionRoute TableRoutes[] = {
    {2, Table_DeleteColumn},
    {3, Table_DeleteRow},
    {4, Table_Find},
    {5, Table_GetColumnCount},
    {6, Table_FindColumn},
    {7, Table_GetColumnName},
    {8, Table_GetRowCount},
    {9, Table_GetCellData},
    {10, Table_FindRow},
    {11, Table_GetCell},
    {12, Table_Create},
    {13, Table_InsertColumn},
    {14, Table_InsertRow},
    {15, Table_LoadFile},
    {16, Table_LoadFromBuffer},
    {17, Table_LoadEmbedded},
    {18, Table_CombineResults},
    {19, Table_Clear},
    {20, Table_DeleteAllRows},
    {21, Table_SaveFile},
    {22, Table_SaveToBuffer},
    {23, Table_SetColumnName},
    {24, Table_SetCellData},
    {25, Table_SetCell},
};

// DllCall (15)
constexpr ActionRoute DllCallRoutes[] = {
    {2, DllCall_Call},  // Call
    {3, DllCall_GetConvention},  // GetConvention
    {4, DllCall_DeclareFunction},  // DeclareFunction
    {5, DllCall_IsLoaded},  // IsLoaded
    {6, DllCall_Load},  // Load
    {7, DllCall_LoadEmbedded},  // LoadEmbedded
    {8, DllCall_SetConvention},  // SetConvention
    {9, DllCall_Free},  // Free
};

// File (16)
constexpr ActionRoute FileRoutes[] = {
    {2, File_Close},
    {3, File_GetLength},
    {4, File_GetPosition},
    {5, File_Open},
    {6, File_ReadText},
    {7, File_ReadByte},
    {8, File_ReadToByteArray},
    {9, File_ReadChar},
    {10, File_ReadLine},
    {11, File_ReadUntil},
    {12, File_Seek},
    {13, File_WriteText},
    {14, File_WriteByte},
    {15, File_WriteByteArray},
    {16, File_WriteLine},
    {17, File_WriteBuffer},
};

// Font (17)
constexpr ActionRoute FontRoutes[] = {
    {2, Font_Create},
    {3, Font_GetFaceName},
    {4, Font_GetQuality},
    {5, Font_GetSize},
    {6, Font_IsBold},
    {7, Font_IsItalic},
    {8, Font_IsStrikeOut},
    {9, Font_IsUnderline},
    {10, Font_LoadFontFile},
    {11, Font_SetBold},
    {12, Font_SetItalic},
    {13, Font_SetQuality},
    {14, Font_SetSize},
    {15, Font_SetStrikeOut},
    {16, Font_SetUnderline},
    {17, Font_RemoveFontFile},
};

// IniFile (18)
constexpr ActionRoute IniFileRoutes[] = {
    {2, IniFile_Close},  // Close
    {3, IniFile_ReadValue},  // ReadValue
    {4, IniFile_Open},  // Open
    {5, IniFile_DeleteSection},  // DeleteSection
    {6, IniFile_DeleteSectionKeepFirstRow},  // DeleteSectionKeepFirstRow
    {7, IniFile_DeleteKey},  // DeleteKey
    {8, IniFile_WriteValue},  // WriteValue
};

// LocalNumberVar (19)
constexpr ActionRoute LocalNumberVarRoutes[] = {
    {2, LocalNumberVar_Add},
    {3, LocalNumberVar_AddOne},
    {4, LocalNumberVar_Divide},
    {5, LocalNumberVar_Get},
    {6, LocalNumberVar_GetInteger},
    {7, LocalNumberVar_Multiply},
    {8, LocalNumberVar_Set},
    {9, LocalNumberVar_Subtract},
    {10, LocalNumberVar_SubtractOne},
};

// LocalTextVar (20)
constexpr ActionRoute LocalTextVarRoutes[] = {
    {2, LocalTextVar_Add},
    {3, LocalTextVar_FindChar},
    {4, LocalTextVar_FindString},
    {5, LocalTextVar_Get},
    {6, LocalTextVar_GetChar},
    {7, LocalTextVar_GetLength},
    {8, LocalTextVar_Replace},
    {9, LocalTextVar_ReverseFindChar},
    {10, LocalTextVar_Set},
    {11, LocalTextVar_SetChar},
    {12, LocalTextVar_Split},
    {13, LocalTextVar_SubString},
    {14, LocalTextVar_ToLower},
    {15, LocalTextVar_ToUpper},
};

// DataBuffer (21)
constexpr ActionRoute DataBufferRoutes[] = {
    {2, DataBuffer_Close},
    {3, DataBuffer_Decrypt},
    {4, DataBuffer_Encrypt},
    {5, DataBuffer_FromBase64},
    {6, DataBuffer_GetLength},
    {7, DataBuffer_GetPosition},
    {8, DataBuffer_LoadFile},
    {9, DataBuffer_LoadFromBuffer},
    {10, DataBuffer_LoadEmbedded},
    {11, DataBuffer_Reset},
    {12, DataBuffer_ReadText},
    {13, DataBuffer_ReadByte},
    {14, DataBuffer_ReadToByteArray},
    {15, DataBuffer_ReadChar},
    {16, DataBuffer_ReadLine},
    {17, DataBuffer_ReadUntil},
    {18, DataBuffer_SaveFile},
    {19, DataBuffer_SaveToBuffer},
    {20, DataBuffer_Seek},
    {21, DataBuffer_ToBase64},
    {22, DataBuffer_WriteText},
    {23, DataBuffer_WriteByte},
    {24, DataBuffer_WriteByteArray},
    {25, DataBuffer_WriteLine},
    {26, DataBuffer_WriteBuffer},
};

// MenuBar (22)
constexpr ActionRoute MenuBarRoutes[] = {
    {2, MenuBar_Attach},  // Attach
    {3, MenuBar_AddItemImage},  // AddItemImage
    {4, MenuBar_AddSubmenu},  // AddSubmenu
    {5, MenuBar_AddSeparator},  // AddSeparator
    {6, MenuBar_GetColor},  // GetColor
    {7, MenuBar_GetItemText},  // GetItemText
    {8, MenuBar_IsChecked},  // IsChecked
    {9, MenuBar_IsEnabled},  // IsEnabled
    {10, MenuBar_RemoveAllItems},  // RemoveAllItems
    {11, MenuBar_SetChecked},  // SetChecked
    {12, MenuBar_SetColor},  // SetColor
    {13, MenuBar_SetEnabled},  // SetEnabled
};

// PopupMenu (23)
constexpr ActionRoute PopupMenuRoutes[] = {
    {2, PopupMenu_AddItemImage},  // AddItemImage
    {3, PopupMenu_AddSubmenu},  // AddSubmenu
    {4, PopupMenu_AddSeparator},  // AddSeparator
    {5, MenuBar_GetColor},  // GetColor
    {6, MenuBar_GetItemText},  // GetItemText
    {7, MenuBar_IsChecked},  // IsChecked
    {8, MenuBar_IsEnabled},  // IsEnabled
    {9, MenuBar_RemoveAllItems},  // RemoveAllItems
    {10, MenuBar_SetChecked},  // SetChecked
    {11, PopupMenu_SetColor},  // SetColor
    {12, MenuBar_SetEnabled},  // SetEnabled
    {13, PopupMenu_Show},  // Show
};

// MidiPlayer (24)
constexpr ActionRoute MidiPlayerRoutes[] = {
    {2, MidiPlayer_Close},
    {3, MidiPlayer_GetTempo},
    {4, MidiPlayer_GetVolume},
    {5, MidiPlayer_IsPaused},
    {6, MidiPlayer_IsPlaying},
    {7, MidiPlayer_LoadFile},
    {8, MidiPlayer_LoadFromBuffer},
    {9, MidiPlayer_LoadEmbedded},
    {10, MidiPlayer_Pause},
    {11, MidiPlayer_Play},
    {12, MidiPlayer_Resume},
    {13, MidiPlayer_Rewind},
    {14, MidiPlayer_SetLoop},
    {15, MidiPlayer_SetTempo},
    {16, MidiPlayer_SetVolume},
    {17, MidiPlayer_Stop},
};

// Internet (25)
constexpr ActionRoute InternetRoutes[] = {
    {2, Internet_Download},  // Download
    {3, Internet_ReadUrlToBuffer},  // ReadUrlToBuffer
    {4, Internet_IsConnected},  // IsConnected
    {5, Internet_SendMapiMail},  // SendMapiMail
    {6, Internet_OpenUrl},  // OpenUrl
    {7, Internet_SendSmtpMail},  // SendSmtpMail
    {8, Internet_FtpUpload},  // FtpUpload
};

// SocketClient (26)
constexpr ActionRoute SocketClientRoutes[] = {
    {2, SocketClient_Connect},
    {3, SocketClient_Close},
    {4, SocketClient_Send},
};

// SocketServer (27)
constexpr ActionRoute SocketServerRoutes[] = {
    {2, SocketServer_Close},
    {3, SocketServer_GetClientCount},
    {4, SocketServer_GetClientNumber},
    {5, SocketServer_GetClientAddress},
    {6, SocketServer_Listen},
    {7, SocketServer_CloseClient},
    {8, SocketServer_SendAll},
    {9, SocketServer_Send},
};

// NumberVar (28)
constexpr ActionRoute NumberVarRoutes[] = {
    {2, NumberVar_Add},
    {3, NumberVar_AddOne},
    {4, NumberVar_Divide},
    {5, NumberVar_Get},
    {6, NumberVar_GetInteger},
    {7, NumberVar_Multiply},
    {8, NumberVar_Set},
    {9, NumberVar_Subtract},
    {10, NumberVar_SubtractOne},
};

// NumberList (29)
constexpr ActionRoute NumberListRoutes[] = {
    {2, NumberList_Add},
    {3, NumberList_Find},
    {4, NumberList_Get},
    {5, NumberList_GetCount},
    {6, NumberList_GetInteger},
    {7, NumberList_Insert},
    {8, NumberList_Move},
    {9, NumberList_Shift},
    {10, NumberList_Shuffle},
    {11, NumberList_Remove},
    {12, NumberList_Clear},
    {13, NumberList_Set},
    {14, NumberList_SetSize},
    {15, NumberList_Sort},
    {16, NumberList_Swap},
};

// Canvas (30)
constexpr ActionRoute CanvasRoutes[] = {
    {2, Canvas_Clear},
    {3, Canvas_DrawText},
    {4, Canvas_InvertFrames},
    {5, Canvas_DrawEdge},
    {6, Canvas_DrawImageFile},
    {7, Canvas_DrawImageFromBuffer},
    {8, Canvas_DrawImageEmbedded},
    {9, Canvas_DrawImageObject},
    {10, Canvas_DrawTextAt},
    {11, Canvas_DrawEllipse},
    {12, Canvas_FloodFill},
    {13, Canvas_FillGradient},
    {14, Canvas_FillRect},
    {15, Canvas_FlipVertical},
    {16, Canvas_Diffuse},
    {17, Canvas_OilPaint},
    {18, Canvas_Blur},
    {19, Canvas_Wave},
    {20, Canvas_GetPixel},
    {21, Canvas_GetTextHeight},
    {22, Canvas_GetTextWidth},
    {23, Canvas_GetTransparentColor},
    {24, Canvas_InvertRect},
    {25, Canvas_DrawLine},
    {26, Canvas_FlipHorizontal},
    {27, Canvas_DrawDot},
    {28, Canvas_CopyToClipboard},
    {29, Canvas_DrawOnScreen},
    {30, Canvas_DrawRectangle},
    {31, Canvas_RefreshScreen},
    {32, Canvas_DrawRoundRect},
    {33, Canvas_Scroll},
    {34, Canvas_SetFont},
    {35, Canvas_SetColor},
    {36, Canvas_SetPenWidth},
    {37, Canvas_SetPixel},
    {38, Canvas_SetStretch},
    {39, Canvas_SetTransparentColor},
    {40, Canvas_SetTarget},
    {41, Canvas_Release},
};

// ObjectRef (31)
constexpr ActionRoute ObjectRefRoutes[] = {
    {2, ObjectRef_Run},
    {3, ObjectRef_GetDialog},
    {4, ObjectRef_GetObjectId},
    {5, ObjectRef_Set},
};

// ObjectList (32)
constexpr ActionRoute ObjectListRoutes[] = {
    {2, ObjectList_Add},
    {3, ObjectList_Run},
    {4, NumberList_GetCount},
    {5, ObjectList_GetDialog},
    {6, ObjectList_GetObjectId},
    {7, ObjectList_Insert},
    {8, ObjectList_Move},
    {9, ObjectList_Shift},
    {10, ObjectList_Shuffle},
    {11, ObjectList_Remove},
    {12, NumberList_Clear},
    {13, ObjectList_Set},
    {14, ObjectList_SetSize},
    {15, ObjectList_Swap},
};

// Printer (33)
constexpr ActionRoute PrinterRoutes[] = {
    {2, Printer_GetBottomMargin},  // GetBottomMargin
    {3, Printer_GetLeftMargin},  // GetLeftMargin
    {4, Printer_GetRightMargin},  // GetRightMargin
    {5, Printer_GetTopMargin},  // GetTopMargin
    {6, Printer_PrintRichEdit},  // PrintRichEdit
    {7, Printer_PrintImage},  // PrintImage
    {8, Printer_PrintTextFile},  // PrintTextFile
    {9, Printer_PrintTextFromBuffer},  // PrintTextFromBuffer
    {10, Printer_SetBottomMargin},  // SetBottomMargin
    {11, Printer_SetLeftMargin},  // SetLeftMargin
    {12, Printer_SetRightMargin},  // SetRightMargin
    {13, Printer_SetTopMargin},  // SetTopMargin
};

// Registry (34)
constexpr ActionRoute RegistryRoutes[] = {
    {2, Registry_ReadString},  // ReadString
    {3, Registry_DeleteKey},  // DeleteKey
    {4, Registry_DeleteValue},  // DeleteValue
    {5, Registry_WriteValue},  // WriteValue
};

// CommonDialog (35)
constexpr ActionRoute CommonDialogRoutes[] = {
    {2, CommonDialog_ChooseColor},  // ChooseColor
    {3, CommonDialog_BrowseFolder},  // BrowseFolder
    {4, CommonDialog_ChooseFont},  // ChooseFont
    {5, FileSystem_GetListedCount},  // GetFileCount
    {6, CommonDialog_GetFileExtension},  // GetFileExtension
    {7, CommonDialog_GetFileName},  // GetFileName
    {8, CommonDialog_GetFilePath},  // GetFilePath
    {9, CommonDialog_OpenFile},  // OpenFile
    {10, CommonDialog_SaveFile},  // SaveFile
};

// SerialPort (36)
constexpr ActionRoute SerialPortRoutes[] = {
    {2, SerialPort_ClearBreak},
    {3, SerialPort_ClearDtr},
    {4, SerialPort_ClearRts},
    {5, SerialPort_Close},
    {6, SerialPort_GetBaudRate},
    {7, SerialPort_GetTimeouts},
    {8, SerialPort_Open},
    {9, SerialPort_ReadToBuffer},
    {10, SerialPort_ReadByte},
    {11, SerialPort_SetBreak},
    {12, SerialPort_SetDtr},
    {13, SerialPort_SetRts},
    {14, SerialPort_SetBaudRate},
    {15, SerialPort_SetTimeouts},
    {16, SerialPort_SetXoff},
    {17, SerialPort_SetXon},
    {18, SerialPort_WriteFromBuffer},
    {19, SerialPort_WriteByte},
    {20, SerialPort_WriteText},
};

// Sound (37)
constexpr ActionRoute SoundRoutes[] = {
    {2, Sound_Close},
    {3, Sound_LoadFile},
    {4, Sound_LoadFromBuffer},
    {5, Sound_LoadEmbedded},
    {6, Sound_SetLoop},
    {7, Sound_Play},
    {8, Sound_Stop},
};

// MediaPlayer (38)
constexpr ActionRoute MediaPlayerRoutes[] = {
    {2, MediaPlayer_Close},
    {3, MediaPlayer_GetPosition},
    {4, MediaPlayer_GetDuration},
    {5, MediaPlayer_IsPaused},
    {6, MediaPlayer_IsPlaying},
    {7, MediaPlayer_Open},
    {8, MediaPlayer_Pause},
    {9, MediaPlayer_Play},
    {10, MediaPlayer_SetPosition},
    {11, MediaPlayer_Stop},
};

// TextVar (39)
constexpr ActionRoute TextVarRoutes[] = {
    {2, TextVar_Add},
    {3, TextVar_FindChar},
    {4, TextVar_FindString},
    {5, TextVar_Get},
    {6, TextVar_GetChar},
    {7, TextVar_GetLength},
    {8, TextVar_Replace},
    {9, TextVar_ReverseFindChar},
    {10, TextVar_Set},
    {11, TextVar_SetChar},
    {12, TextVar_Split},
    {13, TextVar_SubString},
    {14, TextVar_ToLower},
    {15, TextVar_ToUpper},
};

// StringList (40)
constexpr ActionRoute StringListRoutes[] = {
    {2, StringList_Add},
    {3, StringList_Find},
    {4, StringList_FindPattern},
    {5, StringList_Get},
    {6, StringList_GetCount},
    {7, StringList_Insert},
    {8, StringList_LoadFile},
    {9, StringList_LoadFromBuffer},
    {10, StringList_LoadEmbedded},
    {11, StringList_Move},
    {12, StringList_Shift},
    {13, StringList_Shuffle},
    {14, StringList_Remove},
    {15, StringList_Clear},
    {16, StringList_Set},
    {17, StringList_SetSize},
    {18, StringList_Sort},
    {19, StringList_Swap},
};

// Image (41)
constexpr ActionRoute ImageRoutes[] = {
    {2, Image_Create},
    {3, Image_Reset},
    {4, Image_GetBackColor},
    {5, Image_GetHandle},
    {6, Image_GetHeight},
    {7, Image_GetWidth},
    {8, Image_PasteFromClipboard},
    {9, Image_LoadFile},
    {10, Image_LoadFromBuffer},
    {11, Image_LoadEmbedded},
    {12, Image_Capture},
    {13, Image_CopyFromImage},
    {14, Image_MakeMask},
    {15, Image_Rotate},
    {16, Image_SaveBmpFile},
    {17, Image_SaveBmpToBuffer},
    {18, Image_SaveJpegFile},
    {19, Image_SaveJpegToBuffer},
    {20, Image_SavePngFile},
    {21, Image_SavePngToBuffer},
    {22, Image_SetBackColor},
};

// TrayIcon (42)
constexpr ActionRoute TrayIconRoutes[] = {
    {2, TrayIcon_Create},  // Create
    {3, TrayIcon_Refresh},  // Refresh
    {4, TrayIcon_SetIconEmbedded},  // SetIconEmbedded
    {5, TrayIcon_SetToolTip},  // SetToolTip
    {6, TrayIcon_SetVisible},  // SetVisible
};

// ToolTip (43)
constexpr ActionRoute ToolTipRoutes[] = {
    {2, ToolTip_Activate},  // Activate
    {3, ToolTip_AddTool},  // AddTool
    {4, ToolTip_GetBackColor},  // GetBackColor
    {5, ToolTip_GetToolCount},  // GetToolCount
    {6, ToolTip_GetMaxTipWidth},  // GetMaxTipWidth
    {7, ToolTip_GetText},  // GetText
    {8, ToolTip_GetTextColor},  // GetTextColor
    {9, ToolTip_RemoveTool},  // RemoveTool
    {10, ToolTip_SetBackColor},  // SetBackColor
    {11, ToolTip_SetDelayTime},  // SetDelayTime
    {12, ToolTip_SetFont},  // SetFont
    {13, ToolTip_SetMaxTipWidth},  // SetMaxTipWidth
    {14, ToolTip_UpdateTipText},  // UpdateTipText
    {15, ToolTip_SetTextColor},  // SetTextColor
};

// DvdPlayer (44)
constexpr ActionRoute DvdPlayerRoutes[] = {
    {2, DvdPlayer_Open},
    {3, DvdPlayer_Close},
    {4, DvdPlayer_Action4},
    {5, DvdPlayer_GetVideoHeight},
    {6, DvdPlayer_GetVideoWidth},
    {7, DvdPlayer_IsFullScreen},
    {8, DvdPlayer_NextChapter},
    {9, DvdPlayer_Pause},
    {10, DvdPlayer_Play},
    {11, DvdPlayer_PlayChapter},
    {12, DvdPlayer_PreviousChapter},
    {13, DvdPlayer_ShowMenu},
    {14, DvdPlayer_ToggleFullScreen},
};

// Animation (45)
constexpr ActionRoute AnimationRoutes[] = {
    {31, Animation_DeleteAllFrames},
    {32, Animation_DeleteFrame},
    {33, Animation_GetBackColor},
    {34, Animation_GetCurrentFrame},
    {35, Animation_GetFrameHeight},
    {36, Animation_GetFrameWidth},
    {37, Animation_SaveFrameToBuffer},
    {38, Animation_GetFrameCount},
    {39, Animation_GetDelay},
    {40, Animation_GetTransparentColor},
    {41, Animation_InsertFrameFromBuffer},
    {42, Animation_IsLoop},
    {43, Animation_IsPlaying},
    {44, Animation_LoadFile},
    {45, Animation_LoadFromBuffer},
    {46, Animation_LoadEmbedded},
    {47, Animation_MoveFrame},
    {48, Animation_Pause},
    {49, Animation_PlayForward},
    {50, Animation_PlayBackward},
    {51, Animation_SaveFile},
    {52, Animation_SaveToBuffer},
    {53, Animation_SetBackColor},
    {54, Animation_GotoFrame},
    {55, Animation_SetLoop},
    {56, Animation_SetDelay},
    {57, Animation_SetTransparentColor},
    {58, Animation_Stop},
};

// ImageButton (47)
constexpr ActionRoute ImageButtonRoutes[] = {
    {31, ImageButton_GetColor},  // GetColor
    {32, ImageButton_GetCheck},  // GetCheck
    {33, ImageButton_GetAlign},  // GetAlign
    {34, ImageButton_GetTextColor},  // GetTextColor
    {35, ImageButton_IsMouseOver},  // IsMouseOver
    {36, ImageButton_SetImagesFromFiles},  // SetImagesFromFiles
    {37, ImageButton_SetImagesFromBuffers},  // SetImagesFromBuffers
    {38, ImageButton_SetImagesEmbedded},  // SetImagesEmbedded
    {39, ImageButton_SetImagesFromObjects},  // SetImagesFromObjects
    {40, ImageButton_SetColor},  // SetColor
    {41, ImageButton_SetCheck},  // SetCheck
    {42, ImageButton_SetDefaultColors},  // SetDefaultColors
    {43, ImageButton_SetAlign},  // SetAlign
    {44, ImageButton_SetTextColor},  // SetTextColor
};

// CheckBox (48)
constexpr ActionRoute CheckBoxRoutes[] = {
    {31, CheckBox_GetCheck},  // GetCheck
    {32, CheckBox_SetCheck},  // SetCheck
};

// ComboBox (49)
constexpr ActionRoute ComboBoxRoutes[] = {
    {31, ComboBox_AddString},  // AddString
    {32, ComboBox_DeleteString},  // DeleteString
    {33, ComboBox_Dir},  // Dir
    {34, ComboBox_FindStringExact},  // FindStringExact
    {35, ComboBox_GetCount},  // GetCount
    {36, ComboBox_GetCurSel},  // GetCurSel
    {37, ComboBox_GetTopIndex},  // GetTopIndex
    {38, ComboBox_GetItemText},  // GetItemText
    {39, ComboBox_InsertString},  // InsertString
    {40, ComboBox_ResetContent},  // ResetContent
    {41, ComboBox_SetCurSel},  // SetCurSel
    {42, ComboBox_SetTopIndex},  // SetTopIndex
    {43, ComboBox_SetItemText},  // SetItemText
};

// DigitDisplay (50)
constexpr ActionRoute DigitDisplayRoutes[] = {
    {31, DigitDisplay_AddValue},  // AddValue
    {32, DigitDisplay_GetDigitCount},  // GetDigitCount
    {33, DigitDisplay_GetCellHeight},  // GetCellHeight
    {34, DigitDisplay_GetCellWidth},  // GetCellWidth
    {35, DigitDisplay_GetTransparentColor},  // GetTransparentColor
    {36, DigitDisplay_GetValue},  // GetValue
    {37, DigitDisplay_LoadEmbedded},  // LoadEmbedded
    {38, DigitDisplay_LoadFromBuffer},  // LoadFromBuffer
    {39, DigitDisplay_LoadEmbedded},  // _LoadEmbeddedAgain
    {40, DigitDisplay_LoadFromImage},  // LoadFromImage
    {41, DigitDisplay_SetTransparentColor},  // SetTransparentColor
    {42, DigitDisplay_SetValue},  // SetValue
    {43, DigitDisplay_SetLeadingZeros},  // SetLeadingZeros
    {44, DigitDisplay_SubtractValue},  // SubtractValue
};

// EditBox (51)
constexpr ActionRoute EditBoxRoutes[] = {
    {31, EditBox_Clear},  // Clear
    {32, EditBox_Copy},  // Copy
    {33, EditBox_Cut},  // Cut
    {34, EditBox_GetSelEnd},  // GetSelEnd
    {35, EditBox_GetFirstVisibleLine},  // GetFirstVisibleLine
    {36, EditBox_GetLimitText},  // GetLimitText
    {37, EditBox_GetLine},  // GetLine
    {38, EditBox_GetLineCount},  // GetLineCount
    {39, EditBox_GetLineLength},  // GetLineLength
    {40, EditBox_GetSelStart},  // GetSelStart
    {41, EditBox_ScrollLines},  // ScrollLines
    {42, EditBox_LoadFile},  // LoadFile
    {43, EditBox_LoadFromBuffer},  // LoadFromBuffer
    {44, EditBox_LoadEmbedded},  // LoadEmbedded
    {45, EditBox_Paste},  // Paste
    {46, EditBox_ReplaceSel},  // ReplaceSel
    {47, EditBox_SaveFile},  // SaveFile
    {48, EditBox_SaveToBuffer},  // SaveToBuffer
    {49, EditBox_SetLimitText},  // SetLimitText
    {50, EditBox_SetSel},  // SetSel
    {51, EditBox_Undo},  // Undo
};

// Extension (52)
constexpr ActionRoute ExtensionRoutes[] = {
    {31, Extension_CallFunction},  // CallExtensionFunction
    {32, Extension_GetFunctionCount},  // GetExtensionFunctionCount
};

// Grid (53)
constexpr ActionRoute GridRoutes[] = {
    {31, Grid_DeleteColumn},  // DeleteColumn
    {32, Grid_DeleteRow},  // DeleteRow
    {33, Grid_GetBackColor},  // GetBackColor
    {34, Grid_GetCellBackColor},  // GetCellBackColor
    {35, Grid_GetCellText},  // GetCellText
    {36, Grid_GetCellTextColor},  // GetCellTextColor
    {37, Grid_GetColumnCount},  // GetColumnCount
    {38, Grid_GetColumnWidth},  // GetColumnWidth
    {39, Grid_GetFixedBackColor},  // GetFixedBackColor
    {40, Grid_GetFixedColumnCount},  // GetFixedColumnCount
    {41, Grid_GetFixedRowCount},  // GetFixedRowCount
    {42, Grid_GetFixedTextColor},  // GetFixedTextColor
    {43, Grid_GetFocusColumn},  // GetFocusColumn
    {44, Grid_GetFocusRow},  // GetFocusRow
    {45, Grid_GetLineColor},  // GetLineColor
    {46, Grid_GetSelectionMaxColumn},  // GetSelectionMaxColumn
    {47, Grid_GetSelectionMaxRow},  // GetSelectionMaxRow
    {48, Grid_GetSelectionMinColumn},  // GetSelectionMinColumn
    {49, Grid_GetSelectionMinRow},  // GetSelectionMinRow
    {50, Grid_GetRowCount},  // GetRowCount
    {51, Grid_GetRowHeight},  // GetRowHeight
    {52, Grid_GetSelectedCount},  // GetSelectedCount
    {53, Grid_InsertColumn},  // InsertColumn
    {54, Grid_InsertRow},  // InsertRow
    {55, Grid_LoadFile},  // LoadFile
    {56, Grid_DeleteAllItems},  // DeleteAllItems
    {57, Grid_SaveFile},  // SaveFile
    {58, Grid_SetBackColor},  // SetBackColor
    {59, Grid_SetCellBackColor},  // SetCellBackColor
    {60, Grid_SetCellText},  // SetCellText
    {61, Grid_SetCellTextColor},  // SetCellTextColor
    {62, Grid_SetColumnWidth},  // SetColumnWidth
    {63, Grid_SetFixedBackColor},  // SetFixedBackColor
    {64, Grid_SetFixedColumnCount},  // SetFixedColumnCount
    {65, Grid_SetFixedRowCount},  // SetFixedRowCount
    {66, Grid_SetFixedTextColor},  // SetFixedTextColor
    {67, Grid_SelectCell},  // SelectCell
    {68, Grid_SetLineColor},  // SetLineColor
    {69, Grid_SetRowHeight},  // SetRowHeight
};

// ListView (55)
constexpr ActionRoute ListViewRoutes[] = {
    {31, TreeView_AddDropTarget},  // AddDropTarget
    {32, ListView_AddImage},  // AddImage
    {33, ListView_SelectItem},  // SelectItem
    {34, ListView_Arrange},  // Arrange
    {35, ListView_DeleteColumn},  // DeleteColumn
    {36, ListView_DeleteItem},  // DeleteItem
    {37, ListView_FindItem},  // FindItem
    {38, ListView_GetColumnCount},  // GetColumnCount
    {39, ListView_GetColumnWidth},  // GetColumnWidth
    {40, ListView_GetItemCount},  // GetItemCount
    {41, ListView_GetFirstSelected},  // GetFirstSelected
    {42, ListView_GetTopIndex},  // GetTopIndex
    {43, ListView_GetItemImage},  // GetItemImage
    {44, ListView_GetItemData},  // GetItemData
    {45, ListView_GetSelectedCount},  // GetSelectedCount
    {46, ListView_GetSelectedItem},  // GetSelectedItem
    {47, ListView_GetItemText},  // GetItemText
    {48, ListView_InsertColumn},  // InsertColumn
    {49, ListView_InsertItem},  // InsertItem
    {50, ListView_MoveItem},  // MoveItem
    {51, ListView_DeleteAllItems},  // DeleteAllItems
    {52, ListView_Reset},  // Reset
    {53, ListView_ClearDropTargets},  // ClearDropTargets
    {54, ListView_RemoveImageList},  // RemoveImageList
    {55, ListView_SetColumnWidth},  // SetColumnWidth
    {56, ListView_SetSelection},  // SetSelection
    {57, ListView_SetItemImage},  // SetItemImage
    {58, ListView_SetItemData},  // SetItemData
    {59, ListView_SetItemText},  // SetItemText
    {60, ListView_SortItems},  // SortItems
};

// Picture (56)
constexpr ActionRoute PictureRoutes[] = {
    {31, Picture_GetBackColor},  // GetBackColor
    {32, Picture_GetTransparentColor},  // GetTransparentColor
    {33, Picture_LoadFile},  // LoadFile
    {34, Picture_LoadFromBuffer},  // LoadFromBuffer
    {35, Picture_LoadEmbedded},  // LoadEmbedded
    {36, Picture_CopyFromImage},  // CopyFromImage
    {37, Picture_SetBackColor},  // SetBackColor
    {38, Picture_SetHorizontalAlign},  // SetHorizontalAlign
    {39, Picture_SetStretch},  // SetStretch
    {40, Picture_SetTransparentColor},  // SetTransparentColor
    {41, Picture_SetVerticalAlign},  // SetVerticalAlign
};

// ThumbnailList (57)
constexpr ActionRoute ThumbnailListRoutes[] = {
    {31, ThumbnailList_SelectItem},  // SelectItem
    {32, ThumbnailList_DeleteItem},  // DeleteItem
    {33, ThumbnailList_EnableDragAndDrop},  // EnableDragAndDrop
    {34, ThumbnailList_EnableExSelection},  // EnableExSelection
    {35, ThumbnailList_ShowLabels},  // ShowLabels
    {36, ThumbnailList_EnableSelection},  // EnableSelection
    {37, ThumbnailList_FindSelected},  // FindSelected
    {38, ThumbnailList_GetBackColor},  // GetBackColor
    {39, ThumbnailList_GetTopIndex},  // GetTopIndex
    {40, ThumbnailList_SaveItemToBuffer},  // SaveItemToBuffer
    {41, ThumbnailList_GetItemCount},  // GetItemCount
    {42, ThumbnailList_GetItemTag},  // GetItemTag
    {43, ThumbnailList_GetItemHeight},  // GetItemHeight
    {44, ThumbnailList_GetItemCaption},  // GetItemCaption
    {45, ThumbnailList_GetItemWidth},  // GetItemWidth
    {46, ThumbnailList_HitTest},  // HitTest
    {47, ThumbnailList_GetTextColor},  // GetTextColor
    {48, ThumbnailList_GetCaptionHeight},  // GetCaptionHeight
    {49, ThumbnailList_GetSelectedTextColor},  // GetSelectedTextColor
    {50, ThumbnailList_GetSelectedItem},  // GetSelectedItem
    {51, ThumbnailList_GetSelectionColor},  // GetSelectionColor
    {52, ThumbnailList_GetSelectedCount},  // GetSelectedCount
    {53, ThumbnailList_AddFile},  // AddFile
    {54, ThumbnailList_AddFromBuffer},  // AddFromBuffer
    {55, ThumbnailList_AddEmbedded},  // AddEmbedded
    {56, ThumbnailList_MoveItem},  // MoveItem
    {57, ThumbnailList_DeselectItem},  // DeselectItem
    {58, ThumbnailList_DeleteAllItems},  // DeleteAllItems
    {59, ThumbnailList_SetBackColor},  // SetBackColor
    {60, ThumbnailList_SetTopIndex},  // SetTopIndex
    {61, ThumbnailList_SetItemTag},  // SetItemTag
    {62, ThumbnailList_SetItemCaption},  // SetItemCaption
    {63, ThumbnailList_SetItemSize},  // SetItemSize
    {64, ThumbnailList_SetTextColor},  // SetTextColor
    {65, ThumbnailList_SetCaptionHeight},  // SetCaptionHeight
    {66, ThumbnailList_SetSelectedTextColor},  // SetSelectedTextColor
    {67, ThumbnailList_SetSelection},  // SetSelection
    {68, ThumbnailList_SetSelectionColor},  // SetSelectionColor
    {69, ThumbnailList_SortItems},  // SortItems
    {70, ThumbnailList_SwapItems},  // SwapItems
};

// ListBox (58)
constexpr ActionRoute ListBoxRoutes[] = {
    {31, ListBox_AddString},  // AddString
    {32, ListBox_DeleteString},  // DeleteString
    {33, ListBox_Dir},  // Dir
    {34, ListBox_FindStringExact},  // FindStringExact
    {35, ListBox_GetCount},  // GetCount
    {36, ListBox_GetCurSel},  // GetCurSel
    {37, ListBox_GetTopIndex},  // GetTopIndex
    {38, ListBox_GetItemData},  // GetItemData
    {39, ListBox_GetSelCount},  // GetSelCount
    {40, ListBox_GetSelItem},  // GetSelItem
    {41, ListBox_GetItemText},  // GetItemText
    {42, ListBox_InsertString},  // InsertString
    {43, ListBox_ResetContent},  // ResetContent
    {44, ListBox_SetCurSel},  // SetCurSel
    {45, ListBox_SelectRange},  // SelectRange
    {46, ListBox_SetTopIndex},  // SetTopIndex
    {47, ListBox_SetItemData},  // SetItemData
    {48, ListBox_SetItemText},  // SetItemText
};

// MdiClient (59)
constexpr ActionRoute MdiClientRoutes[] = {
    {31, MdiClient_Cascade},  // Cascade
    {32, MdiClient_CloseChild},  // CloseChild
    {33, MdiClient_GetActiveChild},  // GetActiveChild
    {34, MdiClient_GetBackColor},  // GetBackColor
    {35, MdiClient_IconArrange},  // IconArrange
    {36, MdiClient_OpenChild},  // OpenChild
    {37, MdiClient_RefreshMenu},  // RefreshMenu
    {38, MdiClient_SetBackColor},  // SetBackColor
    {39, MdiClient_SetMenu},  // SetMenu
    {40, MdiClient_Next},  // Next
    {41, MdiClient_Previous},  // Previous
};

// PdfViewer (60)
constexpr ActionRoute PdfViewerRoutes[] = {
    {31, PdfViewer_LoadFile},  // LoadFile
};

// WebBrowser (61)
constexpr ActionRoute WebBrowserRoutes[] = {
    {31, WebBrowser_GoBack},  // GoBack
    {32, WebBrowser_GoForward},  // GoForward
    {33, WebBrowser_GetLocationName},  // GetLocationName
    {34, WebBrowser_GetLocationUrl},  // GetLocationUrl
    {35, WebBrowser_GetStatusText},  // GetStatusText
    {36, WebBrowser_IsBusy},  // IsBusy
    {37, WebBrowser_Navigate},  // Navigate
    {38, WebBrowser_PrintPreview},  // PrintPreview
    {39, WebBrowser_Refresh},  // Refresh
    {40, WebBrowser_SetResizable},  // SetResizable
    {41, WebBrowser_SetStatusText},  // SetStatusText
    {42, WebBrowser_SetAddressBar},  // SetAddressBar
    {43, WebBrowser_SetMenuBar},  // SetMenuBar
    {44, WebBrowser_SetToolBar},  // SetToolBar
    {45, WebBrowser_Stop},  // Stop
};

// FlashPlayer (62)
constexpr ActionRoute FlashPlayerRoutes[] = {
    {31, FlashPlayer_Back},  // Back
    {32, FlashPlayer_Forward},  // Forward
    {33, FlashPlayer_GetCurrentFrame},  // GetCurrentFrame
    {34, FlashPlayer_GetTotalFrames},  // GetTotalFrames
    {35, FlashPlayer_LoadMovie},  // LoadMovie
    {36, FlashPlayer_Play},  // Play
    {37, FlashPlayer_GotoFrame},  // GotoFrame
    {38, FlashPlayer_SetLoop},  // SetLoop
    {39, FlashPlayer_Zoom},  // Zoom
    {40, FlashPlayer_Stop},  // Stop
};

// ProgressBar (63)
constexpr ActionRoute ProgressBarRoutes[] = {
    {31, ProgressBar_AddPos},  // AddPos
    {32, ProgressBar_GetBackColor},  // GetBackColor
    {33, ProgressBar_GetMax},  // GetMax
    {34, ProgressBar_GetMin},  // GetMin
    {35, ProgressBar_GetPos},  // GetPos
    {36, ProgressBar_LoadFile},  // LoadFile
    {37, ProgressBar_LoadFromBuffer},  // LoadFromBuffer
    {38, ProgressBar_LoadEmbedded},  // LoadEmbedded
    {39, ProgressBar_LoadFromImage},  // LoadFromImage
    {40, ProgressBar_SetBackColor},  // SetBackColor
    {41, ProgressBar_SetRange},  // SetRange
    {42, ProgressBar_SetPos},  // SetPos
    {43, ProgressBar_SubtractPos},  // SubtractPos
};

// RadioButton (64)
constexpr ActionRoute RadioButtonRoutes[] = {
    {31, RadioButton_Check},  // Check
    {32, RadioButton_GetGroup},  // GetGroup
    {33, RadioButton_GetCheck},  // GetCheck
    {34, RadioButton_SetGroup},  // SetGroup
};

// RichEdit (65)
constexpr ActionRoute RichEditRoutes[] = {
    {31, EditBox_Clear},  // Clear
    {32, EditBox_Copy},  // Copy
    {33, EditBox_Cut},  // Cut
    {34, RichEdit_FindText},  // FindText
    {35, RichEdit_LineIndex},  // LineIndex
    {36, RichEdit_GetSelEnd},  // GetSelEnd
    {37, EditBox_GetFirstVisibleLine},  // GetFirstVisibleLine
    {38, EditBox_GetLimitText},  // GetLimitText
    {39, RichEdit_GetLine},  // GetLine
    {40, EditBox_GetLineCount},  // GetLineCount
    {41, RichEdit_LineFromChar},  // LineFromChar
    {42, EditBox_GetLineLength},  // GetLineLength
    {43, RichEdit_GetModify},  // GetModify
    {44, RichEdit_GetSelFont},  // GetSelFont
    {45, RichEdit_GetSelText},  // GetSelText
    {46, RichEdit_GetSelLength},  // GetSelLength
    {47, RichEdit_GetSelStart},  // GetSelStart
    {48, RichEdit_GetTextLength},  // GetTextLength
    {49, EditBox_ScrollLines},  // ScrollLines
    {50, RichEdit_LoadFile},  // LoadFile
    {51, RichEdit_LoadFromBuffer},  // LoadFromBuffer
    {52, RichEdit_LoadEmbedded},  // LoadEmbedded
    {53, EditBox_Paste},  // Paste
    {54, RichEdit_Redo},  // Redo
    {55, EditBox_ReplaceSel},  // ReplaceSel
    {56, RichEdit_SaveFile},  // SaveFile
    {57, RichEdit_SaveToBuffer},  // SaveToBuffer
    {58, RichEdit_SetBackColor},  // SetBackColor
    {59, RichEdit_SetLimitText},  // SetLimitText
    {60, RichEdit_SetModify},  // SetModify
    {61, RichEdit_SetReadOnly},  // SetReadOnly
    {62, RichEdit_SetSel},  // SetSel
    {63, RichEdit_SetSelFont},  // SetSelFont
    {64, RichEdit_SetCharFormat},  // SetCharFormat
    {65, EditBox_Undo},  // Undo
};

// ScrollBar (66)
constexpr ActionRoute ScrollBarRoutes[] = {
    {31, ScrollBar_AddPos},  // AddPos
    {32, ScrollBar_GetLineStep},  // GetLineStep
    {33, ScrollBar_GetMax},  // GetMax
    {34, ScrollBar_GetMin},  // GetMin
    {35, ScrollBar_GetPageStep},  // GetPageStep
    {36, ScrollBar_GetPos},  // GetPos
    {37, ScrollBar_SetLineStep},  // SetLineStep
    {38, Canvas_SetPenWidth},  // SetPageStep: the same slot as the Canvas's pen width
    {39, ScrollBar_SetRange},  // SetRange
    {40, ScrollBar_SetPos},  // SetPos
    {41, ScrollBar_SubtractPos},  // SubtractPos
};

// Slider (67)
constexpr ActionRoute SliderRoutes[] = {
    {31, Slider_AddPos},  // AddPos
    {33, Slider_GetMax},  // GetMax
    {34, Slider_GetMin},  // GetMin
    {36, Slider_GetPos},  // GetPos
    {39, Slider_SetRange},  // SetRange
    {40, Slider_SetPos},  // SetPos
    {41, Slider_SubtractPos},  // SubtractPos
};

// Frame (68)
constexpr ActionRoute FrameRoutes[] = {
    {31, Frame_GetBackColor},  // GetBackColor
    {32, Frame_SetBackColor},  // SetBackColor
};

// TabControl (69)
constexpr ActionRoute TabControlRoutes[] = {
    {31, TabControl_AddImage},  // AddImage
    {32, TabControl_DeleteItem},  // DeleteItem
    {33, TabControl_GetCurSel},  // GetCurSel
    {34, TabControl_GetItemText},  // GetItemText
    {35, TabControl_InsertItem},  // InsertItem
    {36, TabControl_DeleteAllItems},  // DeleteAllItems
    {37, TabControl_RemoveImageList},  // RemoveImageList
    {38, TabControl_SetCurSel},  // SetCurSel
    {39, TabControl_SetMinTabWidth},  // SetMinTabWidth
    {40, TabControl_SetItemText},  // SetItemText
};

// ScrollingText (70)
constexpr ActionRoute ScrollingTextRoutes[] = {
    {31, ScrollingText_ShowImage},  // ShowImage
    {32, ScrollingText_GetBackColor},  // GetBackColor
    {33, ScrollingText_GetTextColor},  // GetTextColor
    {34, ScrollingText_GetTextHeight},  // GetTextHeight
    {35, ScrollingText_GetTextWidth},  // GetTextWidth
    {36, ScrollingText_LoadFile},  // LoadFile
    {37, ScrollingText_LoadFromBuffer},  // LoadFromBuffer
    {38, ScrollingText_LoadEmbedded},  // LoadEmbedded
    {39, ScrollingText_SetPosition},  // SetTextPosition
    {40, ScrollingText_SetSpeed},  // SetSpeed
    {41, ScrollingText_SetBackColor},  // SetBackColor
    {42, ScrollingText_SetTextColor},  // SetTextColor
};

// Toolbar (71)
constexpr ActionRoute ToolbarRoutes[] = {
    {31, Toolbar_ActivateToolTips},  // ActivateToolTips
    {32, Toolbar_AddButton},  // AddButton
    {33, Toolbar_AddSeparator},  // AddSeparator
    {34, Toolbar_EnableAllButtons},  // EnableAllButtons
    {35, Toolbar_EnableButton},  // EnableButton
    {36, Toolbar_GetBackColor},  // GetBackColor
    {37, Toolbar_GetButtonToolTip},  // GetButtonToolTip
    {38, Toolbar_RemoveAllItems},  // RemoveAllItems
    {39, Toolbar_SetBackColor},  // SetBackColor
    {40, Toolbar_SetButtonToolTip},  // SetButtonToolTip
};

// TreeView (72)
constexpr ActionRoute TreeViewRoutes[] = {
    {31, TreeView_AddDropTarget},  // AddDropTarget
    {32, TreeView_AddImage},  // AddImage
    {33, TreeView_CopyItem},  // CopyItem
    {34, TreeView_DeleteItem},  // DeleteItem
    {35, TreeView_Expand},  // Expand
    {36, TreeView_SetRootFolder},  // SetRootFolder
    {37, TreeView_GetChildCount},  // GetChildCount
    {38, TreeView_GetCount},  // GetCount
    {39, TreeView_GetSelection},  // GetSelection
    {40, TreeView_GetItemData},  // GetItemData
    {41, TreeView_GetItemPath},  // GetItemPath
    {42, TreeView_GetChild},  // GetChild
    {43, TreeView_GetItemImage},  // GetItemImage
    {44, TreeView_GetChildIndex},  // GetChildIndex
    {45, TreeView_GetItemText},  // GetItemText
    {46, TreeView_GetLevel},  // GetLevel
    {47, TreeView_GetNextInTree},  // GetNextInTree
    {48, TreeView_GetParent},  // GetParent
    {49, TreeView_GetPreviousInTree},  // GetPreviousInTree
    {50, TreeView_InsertItem},  // InsertItem
    {51, TreeView_IsExpanded},  // IsExpanded
    {52, TreeView_LoadFile},  // LoadFile
    {53, TreeView_LoadFromBuffer},  // LoadFromBuffer
    {54, TreeView_LoadEmbedded},  // LoadEmbedded
    {55, TreeView_MoveItem},  // MoveItem
    {56, TreeView_DeleteAllItems},  // DeleteAllItems
    {57, ListView_ClearDropTargets},  // ClearDropTargets
    {58, TreeView_RemoveImageList},  // RemoveImageList
    {59, TreeView_SaveFile},  // SaveFile
    {60, TreeView_SaveToBuffer},  // SaveToBuffer
    {61, TreeView_FindChildItem},  // FindChildItem
    {62, TreeView_SelectItem},  // SelectItem
    {63, TreeView_SetItemData},  // SetItemData
    {64, TreeView_SetItemImages},  // SetItemImages
    {65, TreeView_SetItemText},  // SetItemText
    {66, TreeView_SortChildren},  // SortChildren
};

// Video (73)
constexpr ActionRoute VideoRoutes[] = {
    {31, MediaPlayer_Close},
    {32, Video_SetMute},
    {33, Video_SetKeepAspect},
    {34, MediaPlayer_GetPosition},
    {35, Video_GetVideoHeight},
    {36, Video_GetVideoWidth},
    {37, MediaPlayer_GetDuration},
    {38, Video_GetRate},
    {39, Video_IsFullScreen},
    {40, MediaPlayer_IsPaused},
    {41, MediaPlayer_IsPlaying},
    {42, Video_Open},
    {43, MediaPlayer_Pause},
    {44, MediaPlayer_Play},
    {45, MediaPlayer_SetPosition},
    {46, Video_SetFullScreen},
    {47, Video_SetRate},
    {48, MediaPlayer_Stop},
};

// The position in this list is the object type number; the numbers in the trailing comments are
// for the reader and nothing checks them. Two neighbouring control lines could be exchanged, say
// 48 and 49, and the build would still pass, because both tables start at 31, but check boxes
// would then run combo box handlers. For the same reason the empty entries for 46 and 54 must
// stay: dropping one moves every later type down by one. More lines than ObjectTypeCount do not
// compile, while fewer do, and leave the last types with empty views.
constexpr TypeRoutes RoutesByType[ObjectTypeCount] = {
    Routes(IfBlockRoutes),  // 0 IfBlock
    Routes(WhileBlockRoutes),  // 1 WhileBlock
    Routes(FunctionsRoutes),  // 2 Functions
    Routes(DialogRoutes),  // 3 Dialog
    Routes(FileSystemRoutes),  // 4 FileSystem
    Routes(ApplicationRoutes),  // 5 Application
    Routes(KeyboardRoutes),  // 6 Keyboard
    Routes(MathRoutes),  // 7 Math
    Routes(MsgBoxRoutes),  // 8 MsgBox
    Routes(MouseRoutes),  // 9 Mouse
    Routes(SystemRoutes),  // 10 System
    Routes(TimeRoutes),  // 11 Time
    Routes(ByteArrayRoutes),  // 12 ByteArray
    Routes(CdPlayerRoutes),  // 13 CdPlayer
    Routes(TableRoutes),  // 14 Table
    Routes(DllCallRoutes),  // 15 DllCall
    Routes(FileRoutes),  // 16 File
    Routes(FontRoutes),  // 17 Font
    Routes(IniFileRoutes),  // 18 IniFile
    Routes(LocalNumberVarRoutes),  // 19 LocalNumberVar
    Routes(LocalTextVarRoutes),  // 20 LocalTextVar
    Routes(DataBufferRoutes),  // 21 DataBuffer
    Routes(MenuBarRoutes),  // 22 MenuBar
    Routes(PopupMenuRoutes),  // 23 PopupMenu
    Routes(MidiPlayerRoutes),  // 24 MidiPlayer
    Routes(InternetRoutes),  // 25 Internet
    Routes(SocketClientRoutes),  // 26 SocketClient
    Routes(SocketServerRoutes),  // 27 SocketServer
    Routes(NumberVarRoutes),  // 28 NumberVar
    Routes(NumberListRoutes),  // 29 NumberList
    Routes(CanvasRoutes),  // 30 Canvas
    Routes(ObjectRefRoutes),  // 31 ObjectRef
    Routes(ObjectListRoutes),  // 32 ObjectList
    Routes(PrinterRoutes),  // 33 Printer
    Routes(RegistryRoutes),  // 34 Registry
    Routes(CommonDialogRoutes),  // 35 CommonDialog
    Routes(SerialPortRoutes),  // 36 SerialPort
    Routes(SoundRoutes),  // 37 Sound
    Routes(MediaPlayerRoutes),  // 38 MediaPlayer
    Routes(TextVarRoutes),  // 39 TextVar
    Routes(StringListRoutes),  // 40 StringList
    Routes(ImageRoutes),  // 41 Image
    Routes(TrayIconRoutes),  // 42 TrayIcon
    Routes(ToolTipRoutes),  // 43 ToolTip
    Routes(DvdPlayerRoutes),  // 44 DvdPlayer
    Routes(AnimationRoutes),  // 45 Animation
    TypeRoutes{},  // 46 PushButton
    Routes(ImageButtonRoutes),  // 47 ImageButton
    Routes(CheckBoxRoutes),  // 48 CheckBox
    Routes(ComboBoxRoutes),  // 49 ComboBox
    Routes(DigitDisplayRoutes),  // 50 DigitDisplay
    Routes(EditBoxRoutes),  // 51 EditBox
    Routes(ExtensionRoutes),  // 52 Extension
    Routes(GridRoutes),  // 53 Grid
    TypeRoutes{},  // 54 GroupBox
    Routes(ListViewRoutes),  // 55 ListView
    Routes(PictureRoutes),  // 56 Picture
    Routes(ThumbnailListRoutes),  // 57 ThumbnailList
    Routes(ListBoxRoutes),  // 58 ListBox
    Routes(MdiClientRoutes),  // 59 MdiClient
    Routes(PdfViewerRoutes),  // 60 PdfViewer
    Routes(WebBrowserRoutes),  // 61 WebBrowser
    Routes(FlashPlayerRoutes),  // 62 FlashPlayer
    Routes(ProgressBarRoutes),  // 63 ProgressBar
    Routes(RadioButtonRoutes),  // 64 RadioButton
    Routes(RichEditRoutes),  // 65 RichEdit
    Routes(ScrollBarRoutes),  // 66 ScrollBar
    Routes(SliderRoutes),  // 67 Slider
    Routes(FrameRoutes),  // 68 Frame
    Routes(TabControlRoutes),  // 69 TabControl
    Routes(ScrollingTextRoutes),  // 70 ScrollingText
    Routes(ToolbarRoutes),  // 71 Toolbar
    Routes(TreeViewRoutes),  // 72 TreeView
    Routes(VideoRoutes),  // 73 Video
};

// Every type numbers its actions below this.
constexpr int ActionSlots = 71;

// The lookup form of the tables: a full grid with one row per object type and one column per
// action number, so that finding a route costs two index steps however long a type's table is. The
// grid trades space for that speed. With the 74 types listed above and 71 columns it has 5254
// pointers, about 42 KB where a pointer takes 8 bytes, and many of them are null, since a type
// such as 60 fills 32 of its 71 columns.
struct RoutingTable {
    // Indexed by type first and action second. The cells point at entries of the tables above and
    // do not own them. The null initializer carries meaning twice: while the grid is being built a
    // null cell is one that is still free, and afterwards it is a gap for which FindRoute answers
    // null. It also gives every cell a value from the start, which building the grid in a constant
    // expression relies on.
    const ActionRoute* route[ObjectTypeCount][ActionSlots] = {};
};

// Built while compiling: a number out of range or two handlers for one pair stop the build.
constexpr void Enter(RoutingTable& table, int type, TypeRoutes routes)
{
    // An empty view has a count of 0, so the loop body is skipped and its null pointer is left
    // alone. The entries may come in any order and may leave numbers out, because each one is
    // placed by its own action number and not by its position: the second entry of SliderRoutes
    // goes into column 33, and column 32 stays null.
    for (size_t i = 0; i < routes.count; ++i) {
        // This has to be a reference to the table's own entry. Its address is stored below and
        // outlives this function; the address of a local copy would not be valid after the loop
        // step, and the finished grid could not be a constant.
        const ActionRoute& entry = routes.routes[i];
        // Tested before the number is used as an index in the next two lines. The accepted range
        // is 0 to 70: ThumbnailList_SwapItems with 70 takes the last column, and an entry numbered
        // 71 is refused until ActionSlots is raised. An entry written without a number keeps
        // ActionRoute's default of -1 and is caught here as well. The throw is not meant to be
        // caught: reaching it while the constant Routing is computed makes its initializer no
        // constant expression, so the compiler rejects it at this place.
        if (entry.action < 0 || entry.action >= ActionSlots) throw "action number out of range";
        // A cell that is no longer null belongs to an entry placed earlier, from the same table or
        // from another one entered for the same type. If CheckBoxRoutes were given an entry 30, it
        // would be placed first, and the window actions entered afterwards would meet it at their
        // own 30 and stop the build. The test looks at the entry and not at its handler, so a
        // statement with a null handler, such as Else, also holds its number. One handler under
        // two numbers is allowed, as DigitDisplay_LoadEmbedded under 37 and 39 shows.
        if (table.route[type][entry.action]) throw "two routes for one action";
        // The address of the whole entry is kept, not just the handler, because DispatchRoute
        // needs the code beside it: for End If the handler is null and the code is all there is.
        // Entries of the common tables are shared in this way, so the cells for action 9 of every
        // window control point at one and the same Window_GetText entry, and a change to that
        // entry reaches all of them.
        table.route[type][entry.action] = &entry;
    }
}

// Fills the grid type by type from up to three tables: the type's own, the two object actions and
// the window actions. The three share the numbers out between them. Types 0 to 11 other than the
// Dialog start their own actions at 0 and get no common ones; types 12 to 44 get 0 and 1 from the
// object table and start their own at 2; the Dialog and the controls also get 2 to 30 and start
// their own at 31. Enter refuses an overlap, so a table that strays into a common range does not
// build.
constexpr RoutingTable BuildRoutingTable()
{
    // All cells start as null through the member initializer of RoutingTable, which the duplicate
    // test in Enter depends on.
    RoutingTable table;
    // Every type number gets its row here, including those with an empty view. The type is both
    // the index into RoutesByType and the row of the grid, so the two cannot drift apart within
    // this loop.
    for (int type = 0; type < ObjectTypeCount; ++type) {
        // A type's own actions go in first. The order of the three calls makes no difference to a
        // grid that builds, since an entry never replaces another; it only decides which of two
        // clashing entries is already in place when the clash is found.
        Enter(table, type, RoutesByType[type]);
        // The Dialog is type 3, below both limits tested in the next lines, yet it answers the
        // common object and window actions like a control. It therefore has to be named apart; the
        // comparisons with the limits alone would leave it without numbers 0 to 30.
        bool isDialog = type == TypeDialog;
        // Gives actions 0 and 1, the id and the name. Types below the limit must stay out, because
        // they use these numbers for actions of their own: 0 is the condition for an IfBlock and
        // FileSystem_AppendFile for type 4. Were the limit lowered to take in type 11, TimeRoutes
        // would already hold 0 and 1 and the build would stop.
        if (isDialog || type >= TypeByteArray) Enter(table, type, Routes(ObjectRoutes));
        // Gives actions 2 to 30, which work on an object's window. The types between the two
        // limits have no such actions and use these numbers for themselves: 9 is Window_GetText
        // for a check box but Table_GetCellData for a Table. A new control type therefore needs a
        // number from FirstControlType up and a table that begins at 31, after which it answers
        // the window actions without listing them.
        if (isDialog || type >= FirstControlType) Enter(table, type, Routes(WindowRoutes));
    }
    // Returned by value, which copies pointers only. They still refer to the namespace-level
    // tables, so nothing in the result depends on this function's local variables.
    return table;
}

// The constexpr here is what makes the checks in Enter work at build time, since it obliges the
// compiler to compute the whole grid. With a plain const, an entry that reaches a throw would no
// longer be an error by itself: the initialization could move to program start and the throw would
// happen there. As a constant the grid also needs no start-up code, so a lookup made during
// another object's static initialization finds it complete, and since it cannot change, threads
// can read it without a lock.
constexpr RoutingTable Routing = BuildRoutingTable();

}  // namespace

// Finds the entry for a type and an action number by indexing the finished grid, with the common
// actions already merged in. For type 48, action 31 gives CheckBox_GetCheck, 9 gives
// Window_GetText and 0 gives Object_GetId; for type 46, whose own table is empty, 24 gives
// Window_SetText and 31 gives null. The pointer refers to a constant entry that lasts as long as
// the program, so a caller may keep it and hand it to DispatchRoute again and again, but must not
// free it.
const ActionRoute* FindRoute(int type, int action)
{
    // Both numbers are checked before they index the grid, so a type or an action number out of
    // range gives the same null as a gap. The action is compared with the width of the grid and
    // not with the type's own highest number: action 70 of a check box passes this test and finds
    // its null in the grid, while 71 and -1 are turned away here.
    if (!IsValidObjectType(type) || action < 0 || action >= ActionSlots) return nullptr;
    // Null means that the pair has no entry at all; it does not mean that an entry has no handler.
    // Else gives a real entry whose handler is null and whose code is CodeElse, and treating the
    // two alike would lose the flow of an If block. For a null route DispatchRoute empties the
    // result and answers CodeContinue, and as no handler runs, the parameters stay unread and the
    // calls nested in them do not run.
    return Routing.route[type][action];
}
