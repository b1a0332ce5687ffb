// The Templates dialog of New: "Default" (the built-in project) and the project files found
// below the Templates folder beside the program.
#pragma once
#include <string>
#include <vector>

#include "framework/controls.h"
#include "framework/dialog.h"

class CTemplateDlg : public CDialogBox {
public:
    // choice holds the templates folder (ending in a backslash); it is emptied here, and after
    // DoModal holds "Default", the chosen template's folder (ending in a backslash) or nothing.
    explicit CTemplateDlg(std::string& choice);

protected:
    bool OnInitDialog() override;
    void OnOK() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    std::string folder_;
    std::string& choice_;
    std::vector<std::string> entries_;   // parallel to the list's items
    CImageListHandle images_;
};

// The project files below the folder, sorted without regard to case.
std::vector<std::string> ListTemplateProjects(const std::string& folder);
