#include "runtime/services/rle_code.h"

#include <cstdint>
#include <new>

#include "framework/file.h"

namespace {

// The whole file, or a result code saying why not.
int ReadWholeFile(const std::string& path, std::vector<unsigned char>& bytes)
{
    CDiskFile file;
    if (!file.Open(path, CDiskFile::ModeRead)) return RleInputNotOpened;
    const int64_t length = file.GetLength();
    if (length < 0) return RleInputNotOpened;
    if (static_cast<uint64_t>(length) > SIZE_MAX) return RleNoMemory;
    try {
        bytes.resize(static_cast<size_t>(length));
    } catch (const std::bad_alloc&) {
        return RleNoMemory;
    }
    if (file.Read(bytes.data(), bytes.size()) != bytes.size()) return RleInputNotOpened;
    if (bytes.empty()) return RleInputEmpty;
    return RleDone;
}

int WriteWholeFile(const std::string& path, const std::vector<unsigned char>& bytes)
{
    CDiskFile file;
    if (!file.Open(path, CDiskFile::ModeWrite | CDiskFile::ModeCreate)) return RleOutputNotWritten;
    return file.Write(bytes.data(), bytes.size()) ? RleDone : RleOutputNotWritten;
}

template <typename Transform>
int TransformFile(const std::string& inputPath, const std::string& outputPath, Transform transform)
{
    std::vector<unsigned char> output;
    {
        std::vector<unsigned char> input;
        int result = ReadWholeFile(inputPath, input);
        if (result != RleDone) return result;
        try {
            if (!transform(input, output)) return RleInputCut;
        } catch (const std::bad_alloc&) {
            return RleNoMemory;
        }
    }
    return WriteWholeFile(outputPath, output);
}

}  // namespace

std::vector<unsigned char> RleCompress(const unsigned char* data, size_t size)
{
    std::vector<unsigned char> code;
    code.reserve(size + size / 16 + 2);
    size_t i = 0;
    while (i < size) {
        const unsigned char b = data[i];
        if (i + 2 < size && data[i + 1] == b && data[i + 2] == b) {
            size_t run = 3;
            while (run < RleLongestRun && i + run < size && data[i + run] == b) ++run;
            code.push_back(RleEscape);
            code.push_back(static_cast<unsigned char>(run));
            code.push_back(b);
            i += run;
        } else {
            code.push_back(b);
            if (b == RleEscape) code.push_back(RleEscape);
            ++i;
        }
    }
    return code;
}

bool RleExpand(const unsigned char* data, size_t size, std::vector<unsigned char>& out)
{
    out.clear();
    size_t i = 0;
    while (i < size) {
        const unsigned char b = data[i];
        if (b != RleEscape) {
            out.push_back(b);
            ++i;
        } else if (i + 1 >= size) {
            return false;                       // a last escape byte
        } else if (data[i + 1] == RleEscape) {
            out.push_back(RleEscape);
            i += 2;
        } else if (i + 2 >= size) {
            return false;                       // a count without its byte
        } else {
            out.insert(out.end(), data[i + 1], data[i + 2]);
            i += 3;
        }
    }
    return true;
}

int RleCompressFile(const std::string& inputPath, const std::string& outputPath)
{
    return TransformFile(inputPath, outputPath,
                         [](const std::vector<unsigned char>& in, std::vector<unsigned char>& out) {
                             out = RleCompress(in.data(), in.size());
                             return true;
                         });
}

int RleExpandFile(const std::string& inputPath, const std::string& outputPath)
{
    return TransformFile(inputPath, outputPath,
                         [](const std::vector<unsigned char>& in, std::vector<unsigned char>& out) {
                             return RleExpand(in.data(), in.size(), out);
                         });
}
