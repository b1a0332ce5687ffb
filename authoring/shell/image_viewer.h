// The image viewer of view mode 4: the picture or animation selected in the resources pane,
// drawn at a zoom the mouse changes (a left click zooms in, a right click out) and scrolled with
// the view's bars and wheel, with its natural size written below it. An animation shows its
// first frame; a left click plays it in the Animation dialog.
#pragma once
#include <windows.h>

#include <string>

#include "authoring/shell/view_editor.h"
#include "framework/gdi.h"
#include "runtime/services/animation_wnd.h"
#include "runtime/services/image_bitmap.h"

class RuntimeEngine;

// One zoom step in (times 1.5 while below 32) and out (times two thirds while above 0.125).
double ZoomedIn(double zoom);
double ZoomedOut(double zoom);

class CImageViewer : public CViewEditor {
public:
    CImageViewer();

    void Init(HWND view) override;
    // A file of the project's "Image" folder, or of its "Anim" folder for an animation; an empty
    // name shows nothing. The zoom and the offsets start again, and the file is read at the next
    // paint.
    void SetFile(const std::string& name, bool animation = false);
    void Draw(HDC dc) override;

    void OnLButtonDown(UINT, POINT) override { ZoomIn(); }
    void OnRButtonUp(UINT, POINT) override { ZoomOut(); }
    void OnMouseMove(UINT, POINT) override { ShowZoomCursor(); }
    void OnHScroll(UINT code, UINT position) override { ScrollHorz(code, position); }
    void OnVScroll(UINT code, UINT position) override { ScrollVert(code, position); }

    void ZoomIn();
    void ZoomOut();
    void ShowZoomCursor() const;
    void ScrollHorz(UINT code, UINT position);
    void ScrollVert(UINT code, UINT position);

    double Zoom() const { return m_dZoom; }
    int ScrollX() const { return m_nScrollX; }
    int ScrollY() const { return m_nScrollY; }
    const std::string& Path() const { return m_strPath; }

private:
    // The picture (or the animation's first frame) once read; null when the file does not load.
    const CImageBitmap* LoadedPicture();
    void Repaint() const;

    RuntimeEngine* m_pProject = nullptr;
    CFontHandle m_font;
    COLORREF m_clrBack;
    CBrushHandle m_brBack;
    CImageBitmap m_bitmap;
    CAnimationWnd m_anim;            // only loaded, never given a window
    std::string m_strPath;
    std::string m_strLoadedPath;     // "" forces a reload
    bool m_bAnimation = false;
    bool m_bHasFile = false;
    int m_nScrollX = 0;
    int m_nScrollY = 0;
    int m_nScaledWidth = 3000;       // the picture as last drawn
    int m_nScaledHeight = 3000;
    double m_dZoom = 1.0;
};
