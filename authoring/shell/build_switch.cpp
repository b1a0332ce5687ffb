#include "authoring/shell/build_switch.h"

namespace {

constexpr const char Switch[] = "/build";
constexpr size_t SwitchLength = sizeof Switch - 1;

// The command line without the program path and the blanks after it.
std::string AfterProgramPath(const std::string& line)
{
    size_t at = 0;
    if (!line.empty() && line[0] == '"') {
        const size_t close = line.find('"', 1);
        at = close == std::string::npos ? line.size() : close + 1;
    } else {
        at = line.find(' ');
        if (at == std::string::npos) at = line.size();
    }
    while (at < line.size() && line[at] == ' ') ++at;
    return line.substr(at);
}

}  // namespace

std::optional<std::string> FindBuildSwitch(const std::string& commandLine)
{
    const std::string rest = AfterProgramPath(commandLine);
    if (rest.compare(0, SwitchLength, Switch) != 0) return std::nullopt;
    if (rest.size() > SwitchLength && rest[SwitchLength] != ' ' && rest[SwitchLength] != '"')
        return std::nullopt;   // a longer word that starts like the switch
    size_t begin = SwitchLength;
    while (begin < rest.size() && (rest[begin] == ' ' || rest[begin] == '"')) ++begin;
    size_t end = rest.find('"', begin);
    if (end == std::string::npos) end = rest.size();
    while (end > begin && rest[end - 1] == ' ') --end;   // blanks after an unquoted path
    return rest.substr(begin, end - begin);
}
