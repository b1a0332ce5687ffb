// The project in memory: dialogs, their objects, and each object's events. Records are plain
// structures owned by their container; the engine (runtime_engine.h) creates, finds and removes
// them.
#pragma once
#include <windows.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/gdi.h"
#include "runtime/engine/object_type.h"
#include "runtime/services/pending_frames.h"

class CImageBitmap;
class CWindow;
class CStreamFile;
class CMemoryFile;
class CDataTable;
class CImageListHandle;
class CMidiPlayer;
class CWaveSound;
class CMediaPlayer;
class CDvdPlayer;
class CCdAudio;
class CPrintJob;
class COwnerDrawMenu;
class CTqSerialPort;
struct DialogRecord;
struct ObjectRecord;

// Named properties, each stored as name, byte 0xA4, value (the value may hold 0xA4 itself).
using PropertyList = std::vector<std::string>;
constexpr char PropertySeparator = '\xA4';

// Fonts are shared: a Font object (or a dialog) owns its font, and every window given that font
// keeps a share of it, so a font replaced or released by its owner lives on until no window can
// draw with it any more.
using SharedFont = std::shared_ptr<CFontHandle>;

// The value of the first entry named exactly so; "" when there is none.
std::string GetPropertyValue(const PropertyList& properties, const std::string& name);

struct ActionRoute;

// A call written inside the parameters of a prepared line, resolved when the line was prepared
// so that evaluating it looks nothing up again. Offsets count bytes of the line's parameters.
struct NestedCall {
    uint32_t begin = 0;            // its call-start byte
    uint32_t end = 0;              // one past its call-end byte
    uint32_t parametersBegin = 0;  // its own parameters
    uint32_t parametersEnd = 0;
    DialogRecord* dialog = nullptr;
    ObjectRecord* object = nullptr;
    int action = 0;
    const ActionRoute* route = nullptr;  // null when the object's type has no such action
    uint32_t firstParameter = 0;         // its parameters among the line's prepared ones
    uint32_t parameterCount = 0;
    bool getsOwnNumber = false;          // a NumberVar's Get, read in place
};

// One operand of a prepared parameter: literal bytes, whose number is read once, or a call.
struct PreparedOperand {
    static constexpr int32_t Literal = -1;
    static constexpr int32_t LooseCall = -2;  // holds a call but is not exactly one: parsed as run

    uint32_t begin = 0;  // its bytes in the line's parameters
    uint32_t length = 0;
    double number = 0;   // a literal's number as arithmetic reads it
    int integer = 0;     // and as atoi reads it
    bool comparesAsNumber = false;  // a literal a condition compares as a number
    int32_t call = Literal;  // otherwise the index of its call in the line's calls
    const ObjectRecord* ownNumber = nullptr;  // the NumberVar when the call is a Get of one
    char closing = 0;    // the operator, or the parameter end, that follows it
};

// One parameter of a prepared line, cut into its operands.
struct PreparedParameter {
    uint32_t begin = 0;  // its first byte
    uint32_t end = 0;    // one past its end byte
    uint32_t firstOperand = 0;
    uint32_t operandCount = 0;
    // A lone operand that is a literal or a resolved call: PreparedOperand::Literal or the
    // index of its call; NotLone for any other parameter.
    static constexpr int32_t NotLone = -3;
    int32_t lone = NotLone;
    // The NumberVar when the parameter is a lone Get of one, whose number is read in place.
    const ObjectRecord* ownNumber = nullptr;
    // Of two or more literals and resolved calls: joined by arithmetic only, by concatenation
    // only, or anything else (Mixed, also a lone operand).
    enum Shape : char { Mixed, Arithmetic, Concatenation } shape = Mixed;
    // Arithmetic of literals and NumberVar Gets only, one Get at least: computed without
    // running any handler.
    bool ownNumbersOnly = false;
};

// A dialog-function call of a prepared line whose dialog and function names are literals,
// resolved with the line: the names of dialogs and functions and the set of dialogs do not
// change once a project is loaded, as the dialogs and objects a line names do not.
struct PreparedFunctionCall {
    uint32_t firstParameter = 0;     // its dialog-name parameter among the line's prepared ones
    uint32_t namesBegin = 0;         // the bytes of its two name parameters
    uint32_t namesEnd = 0;
    DialogRecord* dialog = nullptr;  // the dialog it calls; null when none has the name
    int slot = -1;                   // the function's slot there; -1 when none has the name
};

// An If or loop head of three parameters whose operator is a literal of the line, which the
// runner compares itself. A quiet side is a literal or a number of NumberVar Gets: reading it
// runs no handler. Any other kind of side, or two calls, is read as the handler reads it.
struct PreparedCondition {
    enum class Comparison : char {
        None, Equal, NotEqual, Less, Greater, LessOrEqual, GreaterOrEqual
    };
    enum class Shape : char { General, Quiet, CallLeft, CallRight };
    Comparison comparison = Comparison::None;  // None: the line runs its handler
    Shape shape = Shape::General;              // CallLeft: a lone call on the left, a quiet right
};

// One event: its instruction lines and, once prepared for running, one entry per executable
// line (comments take none).
struct EventRecord {
    std::vector<std::string> lines;
    unsigned char debugFlag = 0;  // the authoring program's per-event single-step mode

    struct Prepared {
        DialogRecord* dialog = nullptr;  // null when the line names no existing dialog
        ObjectRecord* object = nullptr;  // null when it names no existing object
        int action = 0;
        const ActionRoute* route = nullptr;  // the handler of the object's type and the action
        std::string parameters;          // the ParameterString, never consumed in place
        std::vector<NestedCall> calls;   // every call inside the parameters, by begin
        // The line's own parameters first, then those of each call; their operands.
        std::vector<PreparedParameter> parameterList;
        std::vector<PreparedOperand> operands;
        uint32_t ownParameterCount = 0;
        std::vector<PreparedFunctionCall> functionCalls;
        int jump = -1;                   // where a block statement's jump lands (-1: nowhere)
        PreparedCondition condition;
    };
    std::vector<Prepared> prepared;

    int ExecutableCount() const { return static_cast<int>(prepared.size()); }
};

struct ObjectRecord {
    ObjectRecord();
    ~ObjectRecord();
    ObjectRecord(const ObjectRecord&) = delete;
    ObjectRecord& operator=(const ObjectRecord&) = delete;

    HWND GetHwnd() const;  // the window's handle, or null

    // The font last given to the window (GiveFontToWindow). Declared before the windows so that
    // it is released after them; whoever destroys the window resets it.
    SharedFont m_pWindowFont;
    std::unique_ptr<CWindow> m_pWindow;   // control, hidden notification window or dialog window
    std::unique_ptr<CWindow> m_pWindow2;  // a further window, released with the first

    // Run state, reset whenever the events are prepared. For the Dialog object the second
    // word holds the MDI client window of an MDI child dialog and the flag marks an MDI frame.
    int m_runState1 = -1;
    intptr_t m_runState2 = 0;
    unsigned char m_runFlag = 0;

    int m_id = 0;                 // unique in its dialog; control identifier = id + 3000
    int m_type = 0;               // ObjectType
    std::string m_name;
    std::string m_caption;
    int m_x = 10, m_y = 10, m_width = 150, m_height = 150;
    uint32_t m_style = WS_CHILD | WS_VISIBLE;  // for the Dialog object: its flag word
    uint32_t m_exStyle = 0;
    uint32_t m_typeStyle1 = 0;    // per-type style words
    uint32_t m_typeStyle2 = 0;
    int m_flags = 0;              // bit 0 locked in the editor; Dialog: 0x10000000 shown on open
    int m_anchor = 0;             // 1-15: how the object follows a resize of its dialog
    int m_color1 = -1;            // back colour, -1 = system default
    int m_color2 = -1;            // text colour, -1 = system default
    std::string m_text;           // per-type text; Dialog: face name, 0xA4, point size
    PropertyList m_properties;

    int m_value = 0;                        // per-type number (loop switch, next client number...)
    std::vector<std::string> m_strings;     // text values: TextVar value, file names...
    std::vector<double> m_numbers;          // number values: NumberVar value, settings records
    std::vector<std::string> m_texts;       // StringList items, ObjectList ids, font file
    std::vector<double> m_numberList;       // NumberList values, ObjectList dialog ids...
    std::vector<unsigned char> m_bytes;     // ByteArray contents
    std::unique_ptr<CStreamFile> m_pFile;   // File object
    std::unique_ptr<CMemoryFile> m_pMemFile;  // DataBuffer contents
    std::unique_ptr<CDataTable> m_pTable;   // Table object, once created
    std::unique_ptr<CImageListHandle> m_pImageList;  // ListView, TreeView, TabControl images
    std::vector<uintptr_t> m_handles;       // client sockets of a SocketServer
    uintptr_t m_socket = 0;                 // 0 = none
    // Bytes received on each of the object's sockets that were not taken as frames yet.
    std::map<uintptr_t, PendingFrames> m_socketInput;
    HMODULE m_hLibrary = nullptr;           // DllCall or Extension library
    HRGN m_hRegion = nullptr;               // window region of a shaped dialog
    std::unique_ptr<CImageBitmap> m_pImage; // Image bitmap; the Dialog object's background
    SharedFont m_pFont;                     // Font object's font; the Dialog object's font
    std::unique_ptr<CWindow> m_pToolTip;    // ToolTip control, also in the engine's tooltip list
    // Players, made by their objects' actions; declared after the windows, whose children they
    // may show their pictures in, so that they go first.
    std::unique_ptr<CMidiPlayer> m_pMidiPlayer;
    std::unique_ptr<CWaveSound> m_pWaveSound;    // its loop switch is m_value
    std::unique_ptr<CMediaPlayer> m_pMediaPlayer;
    std::unique_ptr<CDvdPlayer> m_pDvdPlayer;
    std::unique_ptr<CCdAudio> m_pCdAudio;
    std::unique_ptr<CPrintJob> m_pPrintJob; // Printer object's job, made on first use
    std::unique_ptr<COwnerDrawMenu> m_pMenu;  // MenuBar and PopupMenu menu, made on first use
    std::unique_ptr<CTqSerialPort> m_pSerialPort;  // SerialPort object's port, made by its open action

    std::vector<EventRecord> m_events;      // EventCountByType[m_type] entries

    int EventCount() const { return static_cast<int>(m_events.size()); }
};

// What a NumberVar's Get hands back: its number, 0 while it has none. Inline: a Get nested in a
// parameter, the most common call there is, is read in place without running the handler.
inline double NumberVarNumber(const ObjectRecord& object)
{
    return object.m_numbers.empty() ? 0.0 : object.m_numbers[0];
}

struct DialogRecord {
    int m_id = 0;
    std::vector<std::unique_ptr<ObjectRecord>> m_objects;  // slots 0-11 built-in, then z-order
    int m_openerId = -1;          // dialog that opened this one modally
    uint32_t m_openTime = 0;      // timeGetTime when the window was last created
    int m_localNumberCount = 0;   // LocalNumberVar objects, sizing every run frame
    int m_localTextCount = 0;     // LocalTextVar objects
    unsigned char m_eventsSuspended = 0;
    std::vector<std::string> m_functionNames;  // exactly DialogFunctionCount names
    int m_subApplication = 0;     // read from sub-application n (RuntimeEngine), 0 the program's own

    int ObjectCount() const { return static_cast<int>(m_objects.size()); }
    ObjectRecord* Slot(int index) const
    {
        return index >= 0 && index < ObjectCount() ? m_objects[index].get() : nullptr;
    }
    ObjectRecord* DialogObject() const { return Slot(DialogObjectSlot); }
    HWND GetHwnd() const;  // the dialog window's handle, or null
};
