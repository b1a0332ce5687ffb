/*
 * Shows one picture, or the first frame of an animation, at the current zoom and scroll offsets.
 * SetFile only notes the path and resets the view state; the file is read when Draw first calls
 * LoadedPicture, which keeps the result for as long as the path stays the same. Zooming and
 * scrolling change the state and repaint at once. Draw also stores the scaled size, which the
 * scroll methods then use as their limits.
 */
#include "authoring/shell/image_viewer.h"

#include "authoring/project/resource_kinds.h"
#include "authoring/shell/animation_dialog.h"
#include "authoring/shell/preview_scroll.h"
#include "authoring/shell/language_table.h"
#include "authoring/shell/shell_resource_ids.h"
#include "authoring/shell/ztx_app.h"
#include "runtime/engine/text_number.h"

namespace {

constexpr int Margin = 5;                 // the picture's distance from the view's corner
constexpr ScrollSteps Steps{2, 20};
constexpr int CaptionHeight = 50;
constexpr double MaxZoomIn = 32.0;
constexpr double MinZoomOut = 0.125;

}  // namespace

double ZoomedIn(double zoom)
{
    // The limit is tested before the step, so the last step may pass it: from 1.0, eight steps
    // give about 25.6, the ninth about 38.4, and there it stays.
    return zoom < MaxZoomIn ? zoom * 1.5 : zoom;
}

double ZoomedOut(double zoom)
{
    // Two thirds undoes one step of 1.5. The test comes first here too: from 1.0, five steps give
    // about 0.132 and the sixth about 0.088, the smallest zoom reached that way.
    return zoom > MinZoomOut ? zoom * 0.6666666666666666 : zoom;
}

CImageViewer::CImageViewer()
    : m_clrBack(GetSysColor(COLOR_APPWORKSPACE)), m_brBack(CreateSolidBrush(m_clrBack))
{
}

void CImageViewer::Init(HWND view)
{
    CViewEditor::Init(view);
    m_pProject = theApp.m_pProject.get();
    m_font.Reset(CreateFontA(18, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, 144, OUT_DEFAULT_PRECIS,
                             CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, "arial"));
}

void CImageViewer::SetFile(const std::string& name, bool animation)
{
    m_dZoom = 1.0;
    m_nScrollX = m_nScrollY = 0;
    m_bAnimation = animation;
    // Emptied even when the same name is chosen again, so that the next paint reads the file
    // afresh.
    m_strLoadedPath.clear();
    m_bHasFile = !name.empty() && m_pProject;
    if (!m_bHasFile) return;
    m_strPath = m_pProject->ProjectFolder + ResourceKindFolders[animation ? 2 : 1] + "\\" + name;
    if (m_hView) ShowScrollBar(m_hView, SB_BOTH, TRUE);
}

const CImageBitmap* CImageViewer::LoadedPicture()
{
    if (m_strLoadedPath != m_strPath) {
        const bool loaded = m_bAnimation ? m_anim.LoadFromFile(m_strPath) && m_anim.FrameCount() > 0
                                         : m_bitmap.LoadFromFile(m_strPath);
        if (!loaded) return nullptr;   // tried again at the next paint
        m_strLoadedPath = m_strPath;
    }
    const CImageBitmap* picture = m_bAnimation ? m_anim.GetFrame(0) : &m_bitmap;
    return picture && !picture->IsEmpty() ? picture : nullptr;
}

void CImageViewer::Draw(HDC dc)
{
    if (!m_bHasFile || !dc || !m_hView) return;
    RECT client;
    GetClientRect(m_hView, &client);
    const int width = client.right, height = client.bottom;
    SetBkMode(dc, TRANSPARENT);
    const int left = Margin - m_nScrollX, top = Margin - m_nScrollY;
    // Only the strips around a loaded picture are filled, which avoids flicker, as this drawing
    // goes straight to the window without an offscreen bitmap.
    const RECT above{0, 0, width, top}, before{0, 0, left, height};
    FillRect(dc, &above, m_brBack.Get());
    FillRect(dc, &before, m_brBack.Get());

    SIZE natural{0, 0};
    // Without a picture the caption stands at the top margin and reads 0*0.
    int bottom = top;
    if (const CImageBitmap* picture = LoadedPicture()) {
        natural = picture->GetSize();
        // A 100 by 80 picture at zoom 1.5 becomes 150 by 120; unscrolled, its caption starts at y
        // = 5 + 120 = 125 and still reads 100*80.
        m_nScaledWidth = static_cast<int>(natural.cx * m_dZoom);
        m_nScaledHeight = static_cast<int>(natural.cy * m_dZoom);
        picture->DrawRect(dc, left, top, left + m_nScaledWidth, top + m_nScaledHeight, true);
        const RECT after{left + m_nScaledWidth, 0, width, height};
        const RECT below{0, top + m_nScaledHeight, width, height};
        FillRect(dc, &after, m_brBack.Get());
        FillRect(dc, &below, m_brBack.Get());
        bottom = top + m_nScaledHeight;
    } else {
        FillRect(dc, &client, m_brBack.Get());
    }

    const std::string caption =
        LanguageLookup("PREVIEW", "SIZE") + " " + IntToText(natural.cx) + "*" + IntToText(natural.cy);
    RECT area{left, bottom, width, bottom + CaptionHeight};
    SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
    CSelectScope font(dc, m_font.Get());
    DrawTextA(dc, caption.c_str(), -1, &area, DT_LEFT | DT_TOP | DT_SINGLELINE);
}

void CImageViewer::Repaint() const
{
    RedrawWindow(m_hView, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

void CImageViewer::ZoomIn()
{
    if (m_bAnimation) {
        // An animation opens the modal player instead of zooming, and ZoomOut ignores it, so its
        // zoom stays at the 1.0 set by SetFile.
        CAnimationDlg player(m_strPath);
        player.DoModal(m_hView);
        return;
    }
    m_dZoom = ZoomedIn(m_dZoom);
    Repaint();
}

void CImageViewer::ZoomOut()
{
    if (m_bAnimation) return;
    m_dZoom = ZoomedOut(m_dZoom);
    Repaint();
}

void CImageViewer::ShowZoomCursor() const
{
    if (HCURSOR cursor = LoadCursorA(ModuleInstance(), MAKEINTRESOURCEA(IDC_ZOOM_CURSOR))) SetCursor(cursor);
}

void CImageViewer::ScrollHorz(UINT code, UINT position)
{
    // The limit is the width stored by the last Draw that had a picture, or 3000 before the first
    // one.
    m_nScrollX = ScrollPreview(m_hView, SB_HORZ, m_nScrollX, code, position, Steps, m_nScaledWidth);
    Repaint();
}

void CImageViewer::ScrollVert(UINT code, UINT position)
{
    m_nScrollY = ScrollPreview(m_hView, SB_VERT, m_nScrollY, code, position, Steps, m_nScaledHeight);
    Repaint();
}
