// The previews of the resources pane and the link of the objects pane. The view hands each
// preview drawing and input in its mode (4 image and animation viewer, 5 sound preview, 6 hex
// view); the project tree gives it the file to show, and an empty name shows none. The
// selection link shows one object of the objects pane in the property bar.
//
// Their own work (loading, zoom, playing, the hex lines) goes into these classes; what is here
// is what the shell calls.
#pragma once
#include <string>

#include "authoring/shell/view_editor.h"

class CFilePreview : public CViewEditor {
public:
    virtual void SetFile(const std::string& path) { m_strFile = path; }
    const std::string& File() const { return m_strFile; }

protected:
    std::string m_strFile;
};

class CImageViewer : public CFilePreview {};
class CSoundPreview : public CFilePreview {};
class CHexView : public CFilePreview {};

class SelectionLink {
public:
    void Attach(HWND view) { m_hView = view; }
    // The object shown (dialog id, object id); -1, -1 shows none.
    void Select(int dialogId, int objectId)
    {
        m_nDialogId = dialogId;
        m_nObjectId = objectId;
        m_bValid = dialogId >= 0 && objectId >= 0;
    }
    bool IsValid() const { return m_bValid; }

private:
    HWND m_hView = nullptr;
    int m_nDialogId = 0;
    int m_nObjectId = 0;
    bool m_bValid = false;
};
