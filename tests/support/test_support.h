// What every test program shares: where the sources and the built programs are, a temporary
// folder that cleans up after itself, and small file helpers.
#pragma once
#include <string>
#include <vector>

namespace testing_support {

// Windows paths (Z:\...) of a file under the source tree and of a built program.
std::string SourcePath(const std::string& relative);
std::string ProgramPath(const std::string& exeName);

// A fresh folder under the temporary folder, removed with its contents when this goes away.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::string& Path() const { return path_; }
    std::string File(const std::string& name) const { return path_ + "\\" + name; }

private:
    std::string path_;
};

std::string ReadFileBytes(const std::string& path);
bool WriteFileBytes(const std::string& path, const std::string& bytes);
// Whether another writer could open the existing file for writing now (sharing everything).
bool OpensForWriting(const std::string& path);

}  // namespace testing_support
