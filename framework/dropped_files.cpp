#include "framework/dropped_files.h"

namespace {

// The length is asked first: a path cut to a fixed buffer would name another file.
std::string DroppedFile(HDROP drop, UINT index)
{
    UINT length = DragQueryFileA(drop, index, nullptr, 0);
    std::string path(length + 1, '\0');
    DragQueryFileA(drop, index, path.data(), length + 1);
    path.resize(length);
    return path;
}

}  // namespace

std::vector<std::string> TakeDroppedFiles(HDROP drop)
{
    std::vector<std::string> paths;
    UINT count = DragQueryFileA(drop, 0xFFFFFFFF, nullptr, 0);
    for (UINT i = 0; i < count; ++i) paths.push_back(DroppedFile(drop, i));
    DragFinish(drop);
    return paths;
}
