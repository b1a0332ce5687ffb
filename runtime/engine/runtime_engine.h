// The project engine: every dialog and object record, the per-type action names the project
// carries, its embedded files and identity. The runtime has exactly one (theRunEngine), which
// every window procedure and action handler reaches; the authoring program makes more for the
// project it edits, its clipboard and its builds.
#pragma once
#include <windows.h>
#include <commctrl.h>

#include <array>
#include <cstdint>
#include <iosfwd>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "runtime/engine/engine_records.h"
#include "runtime/engine/held_file.h"
#include "runtime/engine/run_frame.h"
#ifdef ZTX_AUTHORING
#include "runtime/engine/catalogue_tables.h"
#endif

// One resource file appended to the executable, read into memory on first use.
struct EmbeddedItem {
    std::unique_ptr<CMemoryFile> file;  // empty (length 0) until loaded
    std::string name;                   // lower case: folder "/" file name
    int kind = 0;                       // PackedFileKind
    std::string tempPath;               // temporary copy on disk (DLLs), or ""
    HeldFile tempHold;                  // keeps that copy as written until the project goes
    int64_t offset = 0;                 // where its bytes start in the executable
    int64_t size = 0;
#ifdef ZTX_AUTHORING
    std::string diskPath;               // the file in the project folder it is read from
#endif
};

// How the dialog ids inside a dialog's instruction lines become ids of this engine when the
// dialog was copied or read from a sub-application.
struct DialogIdMap {
    enum Unknown {
        KeepUnknown,     // an id the map lacks stays as written
        UnknownToOwn,    // ... addresses the dialog that holds the line
        UnknownToNone,   // ... becomes -1, an id no dialog has
    };
    std::map<int, int> ids;   // id as written -> id here
    Unknown unknown = KeepUnknown;
};

// A sub-application read into the project with the program (or with another sub-application).
struct SubApplicationRecord {
    std::string name;   // its file name without folder and extension
    int parent = 0;     // the sub-application that carried it; 0 the program itself
};

// Letters, digits and "_" only, bytes below 0x80, not empty: what names of dialogs, objects,
// actions and dialog functions are made of.
bool IsIdentifier(const std::string& name);

// The line with the dialog id of every call in it (nested calls too) mapped; comment lines
// come back unchanged.
std::string RebindLineDialogIds(const std::string& line, int ownId, const DialogIdMap& map);

// The drag of a list-view or tree-view item between controls and dialogs; one at a time.
struct DragState {
    int kind = 0;                    // 0 none, 1 a ListView item, 2 a TreeView item
    HWND source = nullptr;           // the control the item is dragged from
    HIMAGELIST image = nullptr;      // the drag image, owned while the drag runs
    int listItem = -1;               // dragged list item
    int dropIndex = -1;              // list item under the cursor at the last hit test
    intptr_t treeItem = 0;           // dragged tree item
    intptr_t dropItem = 0;           // tree item under the cursor, highlighted as drop target
};

class CFieldSource;
class CInstructionStepper;

class RuntimeEngine {
public:
    RuntimeEngine();
    virtual ~RuntimeEngine();
    RuntimeEngine(const RuntimeEngine&) = delete;
    RuntimeEngine& operator=(const RuntimeEngine&) = delete;

    // --- lookups: null, or -1 not an identifier, -2 no such dialog or type, -3 no such name
    DialogRecord* FindDialog(int dialogId) const;
    int FindDialogIndex(int dialogId) const;
    DialogRecord* FindDialogByWindow(HWND window) const;
    // A name is a dialog's own name, or a sub-application's name, "/" and the name of one of
    // its dialogs ("mysub/Hello"), which reaches that dialog whatever the others are called.
    DialogRecord* FindDialogByName(const std::string& name) const;
    int FindDialogIdByName(const std::string& name) const;
    // The same for a name written in an event of the dialog from: in an event of a
    // sub-application, a dialog of its own first, then one of the project that carries it,
    // and so outward; then any, as above.
    DialogRecord* FindDialogByName(const std::string& name, const DialogRecord& from) const;
    int FindDialogIdByName(const std::string& name, const DialogRecord& from) const;
    // The dialog so named among those read from sub-application n (0: the program's own), its
    // own dialogs first, then those of the sub-applications it carries; null when none.
    DialogRecord* FindSubApplicationDialog(int subApplication, const std::string& name) const;
    ObjectRecord* FindObject(const DialogRecord* dialog, int objectId) const;
    ObjectRecord* FindObjectByNumber(const DialogRecord* dialog, double objectId) const;
    ObjectRecord* FindObjectInDialog(int dialogId, int objectId) const;
    int FindObjectIndex(int dialogId, int objectId) const;
    ObjectRecord* FindObjectByWindowHandle(const DialogRecord* dialog, HWND window) const;
    int FindObjectIdByName(int dialogId, const std::string& name) const;
    int FindTypeListName(int type, const std::string& actionName) const;
    int NextFreeDialogId() const;
    int FindToolTipIndex(HWND toolTip) const;
    int NextFreeObjectId(int dialogId) const;

    // --- creation and copying
    // The lowest free id, the 12 built-in objects, the first free name "obj3<n>" from the id
    // on. A reader making many dialogs in a row makes them through one DialogSeries.
    DialogRecord* NewDialogRecord();
    ObjectRecord* NewObjectRecord(int dialogId, int type);
    static bool CopyObjectRecord(const ObjectRecord& source, ObjectRecord& destination);
    bool CopyDialogRecord(const DialogRecord& source, DialogRecord& destination);

    // --- release (object_release.cpp, project_unload.cpp)
    bool RemoveObject(int dialogId, int objectId);
    bool RemoveDialog(int dialogId);
    bool UnloadProject();         // every dialog removed, identity and settings at defaults
    void ClearProjectTables();    // the last release, at exit

    // --- project loading (project_loader.cpp, clone_expansion.cpp, dialog_rebinding.cpp)
    bool LoadProject(const std::string& path);
    bool LoadProject();           // the project appended to the running program
    bool ReadProjectData(CFieldSource& in, bool topLevel);
    bool ExpandClones();          // false, with no clone made, for a count beyond reason
    void RebindDialogId(DialogRecord* dialog);   // every call addresses the dialog itself
    void RebindDialogId(DialogRecord* dialog, const DialogIdMap& map);

    // --- embedded files (embedded_files.cpp)
    bool LoadEmbeddedFile(int item);
    int FindEmbeddedFile(const std::string& name);
    CMemoryFile* OpenEmbeddedFile(const std::string& name);   // owned by the table
    bool SaveEmbeddedFile(CMemoryFile* file, const std::string& path);
    void PreloadEmbeddedFiles();

    // --- other
    // Backwards: the tab stop before the current one.
    void FocusNextTabStop(const DialogRecord* dialog, const ObjectRecord* current,
                          bool backwards = false) const;

    int DialogCount() const { return static_cast<int>(m_dialogs.size()); }
    DialogRecord* DialogAt(int index) const
    {
        return index >= 0 && index < DialogCount() ? m_dialogs[index].get() : nullptr;
    }

#ifdef ZTX_AUTHORING
    // --- operations of the authoring program only (authoring_engine.cpp)
    ObjectRecord* FindObjectByWindowHandle(int dialogId, HWND window) const;
    // The event's lines, edited in place; null when the object or the event is missing.
    std::vector<std::string>* GetEventLines(int dialogId, int objectId, int event);
    int FindDialogId(const std::string& name) const;
    int FindObjectIdInDialog(int dialogId, const std::string& name) const;
    bool ClearEventCode(int dialogId, int objectId);
    std::string MakeUniqueObjectName(int dialogId, int type) const;
    ObjectRecord* NewObjectDefaults(int dialogId, int type);
    bool LoadEmbeddedFileFromDisk(int item);
    // A sub-application file joined to the project as a built program holds it, its items
    // read into memory at once: a test run has no program file to read them from later.
    // itemName: "Application/" and the file's name. False, the project unloaded, when the
    // file is no sub-application.
    bool ReadSubApplicationData(CFieldSource& in, const std::string& itemName);
#endif

    HINSTANCE m_hInstance = nullptr;
    int m_screenDepth = 0;          // bits per pixel of the screen, read once
    CFontHandle m_defaultFont;      // 15-pixel "arial": the text font of a Canvas without its own
    uint32_t m_startTime = 0;       // timeGetTime when the project was loaded
    unsigned char m_running = 0;    // from the start event of "MAIN" until the loop ends
    unsigned char m_loopActive = 0; // while the runtime's own message loop runs
    RunStack m_runStack;            // frames and scratch texts of the event runs under way
    // Tooltip controls of the ToolTip objects and toolbars: the message loop relays to them.
    std::vector<HWND> ToolTipWindows;
    DragState m_drag;

    // Per type, the action names the project data gives (searched by FindTypeListName).
    std::array<std::vector<std::string>, ObjectTypeCount> ActionNames;

    std::vector<EmbeddedItem> EmbeddedFiles;
    std::vector<std::unique_ptr<DialogRecord>> m_dialogs;  // in load order, owned

    std::string ExecutablePath;
    std::string ExecutableFolder;   // ExecutablePath up to and including its last backslash

    // Identity of the application.
    std::string InstallFolder = "c:\\Program Files\\ZTX Application\\";
    std::string AppName = "ZTX Application";
    std::string AuthorName = "MyName";
    std::string StartMenuShortcut = "MyCompany\\ZTX Application";
    unsigned char DebugEnabled = 1;

    // Functions a sub-application exports: four lists of one entry per export.
    std::vector<std::string> ExportNames;
    std::vector<std::string> ExportTargets;        // dialog name ":" function name
    std::vector<std::string> ExportReturnKinds;    // "None", "Number" or "String"
    std::vector<std::vector<std::string>> ExportParameters;  // name 0xA4 kind, per export
    // The sub-applications read, sub-application n being entry n - 1; and per export the one
    // that exports it, whose dialogs alone its target is looked up among (0 when not known:
    // among all).
    std::vector<SubApplicationRecord> SubApplications;
    std::vector<int> ExportSubApplications;

    // Single-step debugging of a test run.
    unsigned char DebuggerActive = 0;
    std::string DebugEventText;
    std::string DebugInstructionText;
    HWND DebugWindow = nullptr;     // the status window, while a run with the debug flag lasts
    // Its texts; the authoring program gives them in its interface language.
    struct DebugWindowTexts {
        std::string title = "Zentrix Debug";
        std::string running = "Running...";
        std::string next = "Press F11 to run next instruction...";
        std::string stop = "Press F12 to stop Debug...";
        std::string resume = "Press F12 to continue Debug...";
    } DebugTexts;

#ifdef ZTX_AUTHORING
    CInstructionStepper* Stepper = nullptr;  // the test run's debugger, while it runs
    std::string ProjectFilePath;
    std::string ProjectFolder;      // ends with a backslash
    std::string ReleaseFolder;      // ProjectFolder + "Release\"
    std::string SetupPicture;
    std::string WorkingFolder;
    unsigned char CompressRuntime = 1;

    // Types, events, return kinds and parameters of every action (ParseCatalogue); the
    // action names themselves are ActionNames above.
    CatalogueTables Catalogue;

    // The line the instruction wizard is writing (BeginInstructionEdit ... CloseInstructionCall).
    struct InstructionBuilder {
        int dialogId = -1;
        int objectId = -1;
        int eventIndex = -1;
        int lineIndex = -1;
        int depth = 0;      // calls opened and not yet closed
    } Builder;
#endif

    // Everything the object owns, in release order; its record and events stay (the objects of a
    // closed dialog, which can be opened again).
    void ReleaseAttachments(ObjectRecord& object);

private:
    friend class DialogSeries;
    DialogRecord* AppendDialogRecord(int id);   // with its built-in objects, not yet named
    void ReleaseObject(ObjectRecord& object);   // its attachments and its events
    void ReleaseMenu(ObjectRecord& object);
    // How the items of a project read are kept: where they lie, to be read on first use, or
    // read into memory at once (a sub-application file, which a test run does not keep).
    enum class ItemReading { OnFirstUse, AtOnce };
    bool ReadProjectData(CFieldSource& in, int subApplication, int depth, ItemReading items);
    int AddSubApplication(const std::string& itemName, int parent);
    bool IsWithinSubApplication(int subApplication, int ancestor) const;
    bool FailLoad();                            // unloads; false
    // Fills the empty memory file with the next count bytes of in, the shift taken off each
    // when they are stored shifted. False, the file left empty, when fewer are there: what is
    // missing is never served as zeros.
    static bool ReadItemContents(CFieldSource& in, int64_t count, bool shifted, CMemoryFile& file);
};

// The engine that runs: the application's one engine in the runtime, the test run's engine in
// the authoring program. Window procedures and services reach it here.
extern RuntimeEngine theRunEngine;
