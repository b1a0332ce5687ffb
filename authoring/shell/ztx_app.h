// The authoring program's application object: the language table and catalogues, the
// resource kinds, the recent files and the settings, and the start-up that either builds the
// project named after "/build" or opens the main window.
#pragma once
#include <array>
#include <string>
#include <vector>

#include "framework/app.h"

class CZtxApp : public CApplication {
public:
    CZtxApp();

    bool InitInstance() override;
    int ExitInstance() override;

    // The resource kinds' display names, from section RESOURCE_NAME of the language file.
    void LoadKindDisplayNames();

    std::array<std::string, 9> m_arrKindFolder;   // "Dialog", "Image" ... "Application"
    std::array<std::string, 9> m_arrKindName;     // as the project tree shows them
    std::string m_strAppFolder;                   // ends with a backslash
    std::string m_strHelpPath;
    std::string m_strIconEditorPath;
    std::string m_strAnimEditorPath;
    std::vector<std::string> m_arrRecentFiles;    // five entries once started

private:
    // Builds the project into its program inside the working dialog; the exit code.
    int BuildFromCommandLine(const std::string& projectPath);

    int exitCode_ = 0;
};

extern CZtxApp theApp;
