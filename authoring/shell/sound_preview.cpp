/*
 * Offers a play button for one sound or music file and plays that file while a modal dialog is
 * open. Init ties the preview to the view and the current project, SetFile turns a name into a
 * path, and Draw paints the button only while a file is set. A click tests the cursor against the
 * rectangle that Draw paints, then starts the player for the file's kind. Init has to come before
 * SetFile, which drops the file when there is no project.
 */
#include "authoring/shell/sound_preview.h"

#include "authoring/project/resource_kinds.h"
#include "authoring/shell/language_table.h"
#include "authoring/shell/shell_resource_ids.h"
#include "authoring/shell/ztx_app.h"
#include "framework/file.h"
#include "runtime/actions/data_sources.h"
#include "runtime/services/midi_player.h"
#include "runtime/services/wave_sound.h"

namespace {

constexpr char MusicExtension[] = ".mid";

// The part of the name from its last dot, or the whole name when it has none.
std::string ExtensionOf(const std::string& name)
{
    const size_t dot = name.rfind('.');
    return dot == std::string::npos ? name : name.substr(dot);
}

}  // namespace

CPlayingDlg::CPlayingDlg() : CDialogBox(IDD_PLAYING) {}

bool CPlayingDlg::OnInitDialog()
{
    SetText(LanguageLookup("PREVIEW", "PLAYING"));
    SetItemText(IDOK, LanguageLookup("PREVIEW", "STOP"));
    return true;
}

bool IsOnPlayButton(POINT point)
{
    return point.x > PlayButtonRect.left && point.x < PlayButtonRect.right &&
           point.y > PlayButtonRect.top && point.y < PlayButtonRect.bottom;
}

// The brushes are made from the colour members, so the colours must stay declared before the
// brushes in the class.
CSoundPreview::CSoundPreview()
    : m_clrBack(GetSysColor(COLOR_APPWORKSPACE)), m_clrButton(GetSysColor(COLOR_BTNFACE)),
      m_brBack(CreateSolidBrush(m_clrBack)), m_brButton(CreateSolidBrush(m_clrButton))
{
}

// Defined here because the unique pointers need the complete player types to delete them.
CSoundPreview::~CSoundPreview() = default;

void CSoundPreview::Init(HWND view)
{
    CViewEditor::Init(view);
    m_pProject = theApp.m_pProject.get();
    m_font.Reset(CreateFontA(18, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, 144, OUT_DEFAULT_PRECIS,
                             CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, "arial"));
}

void CSoundPreview::SetFile(const std::string& name)
{
    if (name.empty() || !m_pProject) {
        m_bHasFile = false;
        return;
    }
    // Only the last extension counts: "a.b.mid" is music, "a.mid.wav" is a sound.
    m_bMusic = ExtensionOf(name) == MusicExtension;
    m_strPath = m_pProject->ProjectFolder + ResourceKindFolders[m_bMusic ? 4 : 3] + "\\" + name;
    m_bHasFile = true;
}

void CSoundPreview::Draw(HDC dc)
{
    if (!m_bHasFile || !dc || !m_hView) return;
    RECT client;
    GetClientRect(m_hView, &client);
    SetBkMode(dc, TRANSPARENT);
    FillRect(dc, &client, m_brBack.Get());
    RECT button = PlayButtonRect;
    FillRect(dc, &button, m_brButton.Get());
    DrawEdge(dc, &button, EDGE_RAISED, BF_RECT);
    SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
    CSelectScope font(dc, m_font.Get());
    const std::string label = LanguageLookup("PREVIEW", "PLAY_SOUND");
    DrawTextA(dc, label.c_str(), -1, &button, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

void CSoundPreview::ClickAt()
{
    CDiskFile file;
    // The file is tried before the place of the click is looked at, so a click anywhere in the
    // view clears the preview when the file cannot be opened.
    if (!file.Open(m_strPath, CDiskFile::ModeRead)) {
        m_bHasFile = false;
        return;
    }
    POINT cursor;
    GetCursorPos(&cursor);
    ScreenToClient(m_hView, &cursor);
    if (IsOnPlayButton(cursor)) PlayWhileDialogIsOpen(file);
}

// The program's own players play the file, so the author hears what the program will play, and
// a file it cannot play is silent here as well; the dialog opens either way.
void CSoundPreview::PlayWhileDialogIsOpen(CDiskFile& file)
{
    CPlayingDlg playing;
    if (m_bMusic) {
        m_pMidi = std::make_unique<CMidiPlayer>();
        std::string bytes;
        if (ReadWholeDiskFile(m_strPath, bytes) &&
            m_pMidi->Load(std::vector<unsigned char>(bytes.begin(), bytes.end()), nullptr))
            m_pMidi->Play(false);
        playing.DoModal(m_hView);
        m_pMidi.reset();  // stops the music and waits for the player's buffers
        return;
    }
    // The old sound is destroyed before the new one is built; assignment alone would build the new
    // one first.
    m_pWave.reset();
    m_pWave = std::make_unique<CWaveSound>();
    if (m_pWave->LoadFromStream(&file, nullptr)) m_pWave->Play(0, false);
    // DoModal returns when the dialog closes; until then ClickAt keeps open the file that the
    // sound was loaded from.
    playing.DoModal(m_hView);
    m_pWave->Stop();
}
