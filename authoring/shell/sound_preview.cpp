#include "authoring/shell/sound_preview.h"

#include <mmsystem.h>

#include "authoring/project/resource_kinds.h"
#include "authoring/shell/language_table.h"
#include "authoring/shell/shell_resource_ids.h"
#include "authoring/shell/ztx_app.h"
#include "runtime/engine/folder_utils.h"

namespace {

constexpr char MusicExtension[] = ".mid";
constexpr char MusicAlias[] = "ztxpreview";

// The part of the name from its last dot, or the whole name when it has none.
std::string ExtensionOf(const std::string& name)
{
    const size_t dot = name.rfind('.');
    return dot == std::string::npos ? name : name.substr(dot);
}

// MCI takes the path between quotes; a quote inside it would end the command's argument.
std::string MciPath(const std::string& path)
{
    return path.find('"') == std::string::npos ? "\"" + path + "\"" : std::string();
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

CSoundPreview::CSoundPreview()
    : m_clrBack(GetSysColor(COLOR_APPWORKSPACE)), m_clrButton(GetSysColor(COLOR_BTNFACE)),
      m_brBack(CreateSolidBrush(m_clrBack)), m_brButton(CreateSolidBrush(m_clrButton))
{
}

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
    if (!FileExists(m_strPath)) {
        m_bHasFile = false;
        return;
    }
    POINT cursor;
    GetCursorPos(&cursor);
    ScreenToClient(m_hView, &cursor);
    if (IsOnPlayButton(cursor)) PlayWhileDialogIsOpen();
}

void CSoundPreview::PlayWhileDialogIsOpen()
{
    // A file that does not play still opens the dialog, with silence.
    CPlayingDlg playing;
    if (m_bMusic) {
        const std::string path = MciPath(m_strPath);
        const std::string alias = MusicAlias;
        const bool opened = !path.empty() &&
            mciSendStringA(("open " + path + " type sequencer alias " + alias).c_str(), nullptr, 0, nullptr) == 0;
        if (opened) mciSendStringA(("play " + alias).c_str(), nullptr, 0, nullptr);
        playing.DoModal(m_hView);
        if (opened) mciSendStringA(("close " + alias).c_str(), nullptr, 0, nullptr);
        return;
    }
    PlaySoundA(m_strPath.c_str(), nullptr, SND_FILENAME | SND_ASYNC | SND_NODEFAULT);
    playing.DoModal(m_hView);
    PlaySoundA(nullptr, nullptr, 0);
}
