// Builds appended project data field by field, the way the authoring program writes it, so
// that the reader can be tested on exact bytes, cut ones included.
#pragma once
#include <cstdio>
#include <string>
#include <vector>

#include "runtime/engine/object_type.h"
#include "runtime/engine/project_data_format.h"

namespace test_data {

class ProjectFields {
public:
    ProjectFields& Field(const std::string& text)
    {
        fields_.push_back({text, false});
        return *this;
    }
    // Bytes stored as they are (item contents).
    ProjectFields& Raw(const std::string& bytes)
    {
        fields_.push_back({bytes, true});
        return *this;
    }
    // One packed file record; the contents of a sub-application are project data already.
    ProjectFields& Item(int kind, const std::string& name, const std::string& contents)
    {
        Number(kind).Field(name).Number(static_cast<long long>(contents.size()));
        return Raw(kind == PackedApplication ? contents : Shifted(contents, false));
    }
    ProjectFields& Number(long long value) { return Field(std::to_string(value)); }

    // "APPRUNTIME", one action name for type 46, the 74 list ends, the two names.
    ProjectFields& ExecutableHeader(const std::string& app = "App", const std::string& author = "Me")
    {
        Field(ProjectDataMagic);
        for (int type = 0; type < ObjectTypeCount; ++type) {
            if (type == TypePushButton) Field("Click");
            Field(ActionListEnd);
        }
        return Field(app).Field(author);
    }

    // One object: its fields as the writer puts them, no properties, and the given lines in
    // event 0 (all other events empty).
    ProjectFields& Object(const std::string& name, int type, const std::vector<std::string>& lines = {},
                          int eventCount = -1, const std::vector<std::string>& properties = {})
    {
        Field(name).Number(type).Field("Caption " + name);
        for (int value : {1, 2, 3, 4}) Number(value);
        for (long long value : {0x50000000LL, 0LL, 0LL, 0LL, 0LL, 0LL, -1LL, -1LL}) Number(value);
        Field("text");
        for (const auto& property : properties) Field(property);
        Field(PropertyListEnd);
        int events = eventCount >= 0 ? eventCount : static_cast<int>(EventCountByType[type]);
        Number(events);
        for (int e = 0; e < events; ++e) {
            const std::vector<std::string> none;
            const auto& eventLines = e == 0 ? lines : none;
            Number(static_cast<long long>(eventLines.size()));
            for (const auto& line : eventLines) Field(line);
        }
        return *this;
    }

    // A dialog: object count, 100 function names, the 12 built-in objects (the Dialog object
    // named as given), then the extra objects added by the caller.
    ProjectFields& Dialog(const std::string& name, int extraObjects, const std::string& dialogLine = "",
                          const std::vector<std::string>& properties = {})
    {
        Number(BuiltInObjectCount + extraObjects);
        for (int n = 1; n <= DialogFunctionCount; ++n) Field("Func" + std::to_string(n));
        for (int slot = 0; slot < BuiltInObjectCount; ++slot) {
            std::vector<std::string> lines;
            if (slot == DialogObjectSlot && !dialogLine.empty()) lines.push_back(dialogLine);
            if (slot == DialogObjectSlot) Object(name, slot, lines, -1, properties);
            else Object("builtin" + std::to_string(slot), slot, lines);
        }
        return *this;
    }

    size_t Count() const { return fields_.size(); }

    // The stored bytes of the first count fields (all by default).
    std::string Bytes(size_t count = static_cast<size_t>(-1)) const
    {
        std::string bytes;
        for (size_t i = 0; i < fields_.size() && i < count; ++i)
            bytes += fields_[i].raw ? fields_[i].text : Shifted(fields_[i].text);
        return bytes;
    }

    static std::string Shifted(const std::string& text, bool terminated = true)
    {
        std::string out;
        for (char c : text) out.push_back(static_cast<char>(ShiftByte(static_cast<unsigned char>(c), AppendedDataShift)));
        if (terminated) out.push_back(static_cast<char>(ShiftByte(0, AppendedDataShift)));
        return out;
    }

private:
    struct Entry {
        std::string text;
        bool raw;
    };
    std::vector<Entry> fields_;
};

// A program file: some image bytes, the data, and the trailer pointing at the data.
inline std::string ProgramWith(const std::string& data, const std::string& image = std::string(300, 'M'))
{
    char digits[16];
    std::snprintf(digits, sizeof digits, "%08zu", image.size());
    return image + data + ProjectFields::Shifted(digits);
}

// A call of action 0 of object 12 in the given dialog, with no parameters.
inline std::string CallLine(int dialogId, int objectId = 12)
{
    return "\x01" + std::to_string(dialogId) + "\x02" + std::to_string(objectId) + "\x03" "0\x04\x06";
}

}  // namespace test_data
