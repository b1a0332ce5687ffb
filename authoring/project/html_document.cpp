// The document job: the code of the whole project as one HTML page, every dialog with its
// objects and events that hold instructions, each event's lines rendered as the event editor
// shows them (by the renderer the caller gives). Every name the project supplies is escaped, so
// no dialog, object or function name can become markup in the page.
#include <windows.h>
#include <commctrl.h>

#include <vector>

#include "authoring/project/catalogue_names.h"
#include "authoring/project/working_dialog.h"
#include "authoring/shell/color_text.h"
#include "authoring/shell/language_table.h"
#include "framework/common_dialogs.h"
#include "framework/file.h"
#include "framework/text.h"
#include "runtime/engine/event_runner.h"
#include "runtime/engine/path_utils.h"
#include "runtime/engine/runtime_engine.h"

namespace {

// These pieces open and close tables across several strings, so they must be used in matching
// pairs: OuterTableOpen with OuterTableClose, and BlockOpen with BlockClose or, around an event,
// with EventEnd.
const char* const OuterTableOpen = "<TABLE CELLPADDING=0 CELLSPACING=0 BORDER=0 WIDTH=100%><TR><TD>\r\n";
const char* const BlockOpen = "<TABLE CELLPADDING=0 CELLSPACING=0 BORDER=0><TR><TD>";
const char* const EventEnd = "</TR><TR><TD HEIGHT=5> </TR></TABLE></TD></TR></TABLE>";
const char* const BlockClose = "</TD></TR></TABLE>";
const char* const OuterTableClose = "</TD></TR></TABLE>\r\n";
const char* const PageEnd = "</BODY></HTML>";

std::string DialogHeading(const std::string& name)
{
    // The heading is a complete table of its own; what follows lands in the cell of the
    // surrounding block.
    return "<TABLE CELLPADDING=0 CELLSPACING=0 BORDER=0 WIDTH=100%><TR><TD BGCOLOR=#CB6161><FONT "
           "SIZE=2 FACE=FIXEDSYS>" + EscapeHtml(name) +
           "</FONT></TD></TR><TR><TD HEIGHT=5></TR></TABLE>\r\n";
}

std::string ObjectHeading(const std::string& name)
{
    return "<TABLE CELLPADDING=0 CELLSPACING=0 BORDER=0 WIDTH=100%><TR><TD WIDTH=30><FONT SIZE=2 "
           "FACE=FIXEDSYS>&nbsp;</FONT><TD BGCOLOR=#CCA15E><FONT SIZE=2 FACE=FIXEDSYS>" +
           EscapeHtml(name) + "</FONT></TD></TR><TR><TD HEIGHT=5></TR></TABLE>\r\n";
}

std::string EventHeading(const std::string& name)
{
    // Unlike the other two headings this one leaves its table open, in the second cell of a new
    // row, where the event's lines go. EventEnd closes this table and the block around it.
    return "<TABLE CELLPADDING=0 CELLSPACING=0 BORDER=0 WIDTH=100%><TR><TD WIDTH=60><FONT SIZE=2 "
           "FACE=FIXEDSYS>&nbsp;</FONT><TD BGCOLOR=#BECC5E><FONT SIZE=2 FACE=FIXEDSYS>" +
           EscapeHtml(name) + "</FONT></TD></TR><TR><TD><TD>\r\n";
}

bool HasCode(const EventRecord& event)
{
    return CountExecutableLines(event, false) > 0;
}

bool HasCode(const ObjectRecord& object)
{
    // One event with code is enough, so the search stops at the first.
    for (const EventRecord& event : object.m_events)
        if (HasCode(event)) return true;
    return false;
}

int CountEvents(const RuntimeEngine& engine)
{
    // Events without code are counted too, because HtmlDocumentPage reports each event it passes.
    // Objects with 3 and 5 events give 8, however few of them reach the page.
    int count = 0;
    for (int d = 0; d < engine.DialogCount(); ++d)
        for (const auto& object : engine.DialogAt(d)->m_objects) count += object->EventCount();
    return count;
}

}  // namespace

std::string HtmlDocumentPage(const RuntimeEngine& project, const EventHtmlRenderer& renderEvent,
                             const std::function<void()>& eventDone)
{
    // The background is the system's workspace colour at the time of the call, so the same project
    // can give a different page under other Windows colours.
    std::string page = "<HTML><BODY BGCOLOR=" + FormatColorHex(GetSysColor(COLOR_APPWORKSPACE)) +
                       ">\r\n";
    page += "<CENTER><FONT SIZE=5 FACE=ARIAL COLOR=BLACK><B>" + EscapeHtml(project.AppName) +
            "</B><FONT SIZE=3><BR>(" + EscapeHtml(project.AuthorName) +
            ")</FONT></FONT></CENTER><BR>\r\n";
    page += OuterTableOpen;
    for (int d = 0; d < project.DialogCount(); ++d) {
        const DialogRecord& dialog = *project.DialogAt(d);
        page += BlockOpen;
        // The dialog's heading is written without a test for code, so a dialog without
        // instructions still appears by name.
        page += DialogHeading(dialog.DialogObject()->m_name);
        for (const auto& object : dialog.m_objects) {
            // Kept for the whole object, since the block opened here must be closed after the loop
            // under the same condition.
            const bool objectCode = HasCode(*object);
            if (objectCode) page += BlockOpen + ObjectHeading(object->m_name);
            // The loop runs for objects without code as well; skipping them would leave the
            // progress short of the total from CountEvents.
            for (int e = 0; e < object->EventCount(); ++e) {
                // Reported before the test for code, so that events left out of the page still
                // count as done.
                if (eventDone) eventDone();
                if (!HasCode(object->m_events[e])) continue;
                page += BlockOpen + EventHeading(EventFileName(project, dialog, *object, e));
                // The renderer's result goes in as it is, unlike the names: it must be finished
                // markup with its own text already escaped. It gets the ids of the dialog and
                // object but the position of the event.
                page += renderEvent(dialog.m_id, object->m_id, e);
                page += EventEnd;
            }
            if (objectCode) page += BlockClose;
        }
        page += BlockClose;
    }
    page += OuterTableClose;
    page += PageEnd;
    return page;
}

BuildResult CWorkingDlg::GenerateHtmlDocument()
{
    // Without a renderer there is nothing to fill the events with, so the job ends before the user
    // is asked for a file.
    if (!eventHtml_) return BuildResult::Failed;
    FileDialogOptions options;
    options.owner = GetHwnd();
    options.filter = LanguageLookup("FILE_FILTER", "HTML");
    options.initialName = GetFileTitleOfPath(project_.ProjectFilePath);
    options.defaultExtension = "htm";
    options.flags = OFN_OVERWRITEPROMPT | OFN_EXPLORER;
    std::vector<std::string> chosen;
    // Cancelling ends here, before the progress window is shown or a page is built.
    if (!ChooseFilesToSave(options, chosen) || chosen.empty()) return BuildResult::Cancelled;

    ShowWindow(GetHwnd(), SW_SHOW);
    SetTitle("HTML_GENERATE");
    // The range is the number of events, and the callback passed below advances the bar by one
    // step for each.
    SetProgressRange(CountEvents(project_));
    SetProgress(0);
    // The whole page is built in memory before the file is opened, so the chosen file is not
    // touched while events are still being rendered.
    const std::string page = HtmlDocumentPage(project_, eventHtml_, [this] { AdvanceProgress(); });

    CDiskFile file;
    if (!file.Open(chosen.front(), CDiskFile::ModeCreate | CDiskFile::ModeWrite)) return BuildResult::Failed;
    if (!file.Write(page.data(), page.size())) {
        Report("HTML_WRITE_FAILED", chosen.front());
        return BuildResult::Failed;
    }
    // Set only after the write has succeeded, so a failed or cancelled job does not change the
    // output path.
    outputPath_ = chosen.front();
    return BuildResult::Built;
}
