// A small project with a Release folder, packed into an installer by the installer build, and
// the ways tests damage such an installer.
#pragma once
#include <map>
#include <memory>
#include <string>

#include "authoring/project/installer_build.h"
#include "runtime/engine/runtime_engine.h"
#include "tests/support/test_support.h"

// Texts of the language table's SETUP section, as a test language file might hold them.
SetupTexts TestSetupTexts();
// The SETUP texts of a language file the program ships ("english", "french").
SetupTexts ShippedSetupTexts(const std::string& language);

class SetupProject {
public:
    SetupProject();

    RuntimeEngine& Engine() { return *engine_; }
    const std::string& Folder() const { return temp_.Path(); }
    std::string ReleaseFile(const std::string& name) const { return engine_->ReleaseFolder + name; }
    // Relative name below the Release folder -> contents, as written.
    const std::map<std::string, std::string>& Files() const { return files_; }
    void AddFile(const std::string& name, const std::string& contents);

    // Copies stub (a program, or any bytes) to installerPath and packs the project onto it.
    bool BuildInstaller(const std::string& stubPath, const std::string& installerPath,
                        const SetupTexts& texts = TestSetupTexts());

private:
    testing_support::TempFolder temp_;
    std::unique_ptr<RuntimeEngine> engine_;
    std::map<std::string, std::string> files_;
};

// Bytes with long runs, lone bytes and 0xFF in every arrangement the code knows.
std::string MixedBytes(size_t length, unsigned seed);
// A whole 24-bit BMP file of the given size.
std::string MakeBmpFile(int width, int height);

// The stored (shifted) form of a text as the payload holds it, and in-place replacement of one
// stored text by another of the same length.
std::string Stored(const std::string& text);
bool ReplaceStored(std::string& installer, const std::string& from, const std::string& to);
