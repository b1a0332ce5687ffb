// The hex view of view mode 6: a resource file that is neither a dialog, a picture, an
// animation nor a sound (binary files, extensions, DLLs, sub-applications), read whole when it
// is selected and shown read-only, 16 bytes a line: the offset, the bytes in hexadecimal and the
// bytes as characters. Painting formats only the lines that fit in the view.
#pragma once
#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "authoring/shell/view_editor.h"
#include "framework/gdi.h"

class RuntimeEngine;

// Two upper-case hexadecimal digits.
std::string ByteToHex(unsigned value);
// The offset in lower-case hexadecimal, at least six digits (more from 16 MiB on).
std::string OffsetToHex(uint64_t offset);
// One dump line of up to 16 bytes: the offset, three blanks, the bytes as "XX " with one more
// blank after the eighth, three blanks, the bytes as characters ("." for those that do not
// print). A short line keeps the columns of the byte part.
std::string HexDumpLine(uint64_t offset, const unsigned char* bytes, size_t count);

class CHexView : public CViewEditor {
public:
    static constexpr int LineBytes = 16;
    static constexpr int LineHeight = 13;   // pixels
    static constexpr int MaxScrollX = 76;   // the last character of a full line

    CHexView();

    void Init(HWND view) override;
    // The file project folder + kindFolder + "\" + name; an empty name shows nothing. A file that
    // cannot be read changes nothing.
    void SetFile(const std::string& name, const std::string& kindFolder = "");
    void Draw(HDC dc) override;
    void OnHScroll(UINT code, UINT position) override { ScrollHorz(code, position); }
    void OnVScroll(UINT code, UINT position) override { ScrollVert(code, position); }
    void ScrollHorz(UINT code, UINT position);
    void ScrollVert(UINT code, UINT position);

    bool HasFile() const { return m_bHasFile; }
    int ScrollX() const { return m_nScrollX; }
    int ScrollY() const { return m_nScrollY; }
    int LineCount() const { return m_nLineCount; }
    // The lines the view shows from the current offsets, at most count of them.
    std::vector<std::string> VisibleLines(int count) const;

private:
    void Repaint() const;

    RuntimeEngine* m_pProject = nullptr;
    CFontHandle m_font;
    COLORREF m_clrBack;
    CBrushHandle m_brBack;
    std::vector<unsigned char> m_file;   // the whole file
    std::string m_strPath;
    bool m_bHasFile = false;
    int m_nScrollX = 0;      // characters
    int m_nScrollY = 0;      // lines
    int m_nLineCount = 3000; // file length / 16
};
