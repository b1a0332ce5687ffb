// The sound preview of view mode 5: a "Play Sound" button for the sound or music file selected
// in the resources pane. A click on it plays the file while the modal "Playing..." dialog is
// open; closing the dialog stops it.
#pragma once
#include <windows.h>

#include <memory>
#include <string>

#include "authoring/shell/view_editor.h"
#include "framework/dialog.h"
#include "framework/gdi.h"

class CDiskFile;
class CMidiPlayer;
class CWaveSound;
class RuntimeEngine;

// The "Playing..." dialog: its one button, "Stop", Escape and the close box end it.
class CPlayingDlg : public CDialogBox {
public:
    CPlayingDlg();

protected:
    bool OnInitDialog() override;
};

// Where the button lies in the view, and whether a point is inside it (its edges are not).
constexpr RECT PlayButtonRect{10, 10, 110, 40};
bool IsOnPlayButton(POINT point);

class CSoundPreview : public CViewEditor {
public:
    CSoundPreview();
    ~CSoundPreview() override;

    void Init(HWND view) override;
    // A file of the project's "Music" folder when its name ends in ".mid", else of its "Sound"
    // folder; an empty name shows nothing.
    void SetFile(const std::string& name);
    void Draw(HDC dc) override;
    // The click's place is taken from the cursor.
    void OnLButtonDown(UINT, POINT) override { ClickAt(); }
    void ClickAt();

    bool HasFile() const { return m_bHasFile; }
    bool IsMusic() const { return m_bMusic; }
    const std::string& Path() const { return m_strPath; }

private:
    // Plays the opened file until the Playing dialog closes.
    void PlayWhileDialogIsOpen(CDiskFile& file);

    RuntimeEngine* m_pProject = nullptr;
    CFontHandle m_font;
    COLORREF m_clrBack;
    COLORREF m_clrButton;
    CBrushHandle m_brBack;
    CBrushHandle m_brButton;
    std::string m_strPath;
    bool m_bHasFile = false;
    bool m_bMusic = false;
    std::unique_ptr<CWaveSound> m_pWave;   // the last sound played, kept stopped until the next
    std::unique_ptr<CMidiPlayer> m_pMidi;  // only while music plays
};
