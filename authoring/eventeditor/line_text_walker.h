// One walk over the text of an event line, shared by the painter of the rows and the HTML
// writer: an instruction is not shown as its stored CallToken but as the object's name, the
// function's name and the parameters with every literal term quoted and every operator spelled
// out, nested calls the same way inside; a structure line shows its keyword and its condition
// without brackets. The walk hands each piece to a sink, which draws it or writes it.
//
// Nothing in the line is trusted: an object, action or return kind the project does not have
// is named as such, and calls nested deeper than any encoder writes are shown as plain text.
#pragma once
#include <windows.h>

#include <array>
#include <string>

class RuntimeEngine;

// What a call's head shows. A missing object or function gets a name that says so.
struct CallHead {
    int returnKind = -1;        // 0 VALUE, 1 STRING, 2 NONE, 3 USER; -1 unknown
    bool builtIn = false;       // a built-in object other than the dialog: drawn by type name
    std::string objectName;     // the object's own name
    std::string typeName;       // its type's catalogue name
    std::string functionName;
    int paramCount = -1;        // declared parameters; -1 unknown
};

CallHead FindCallHead(const RuntimeEngine& engine, int dialogId, int objectId, int action);

// The stored bytes of a text shown as plain text: the call bytes as the signs that stand for
// them, any other control byte as a blank.
std::string VisibleText(const std::string& raw);
// "+", "-", "*", "/" or "&" for an operator byte.
const char* OperatorText(char code);

class LinePartSink {
public:
    virtual ~LinePartSink() = default;
    // A piece of the syntax in one colour: quotes, ", ", ">".
    virtual void Part(const std::string& text, COLORREF colour) = 0;
    // A text the project supplies (a literal, a comment), in one colour.
    virtual void Literal(const std::string& text, COLORREF colour) = 0;
    // An operator byte between two terms.
    virtual void Operator(char code, COLORREF colour) = 0;
    virtual void Head(const CallHead& head) = 0;
    // The keyword of a structure line (" If", " Else" ...); opensBlock for If and loop heads.
    virtual void Keyword(const std::string& name, bool opensBlock) = 0;
    // The comparison of an If or loop head (its second parameter), raw as stored.
    virtual void Comparison(const std::string& raw) = 0;
};

class LineTextWalker {
public:
    LineTextWalker(const RuntimeEngine& engine, LinePartSink& sink, COLORREF textNormal,
                   COLORREF textFunction)
        : engine_(engine), sink_(sink), textNormal_(textNormal), textFunction_(textFunction)
    {
    }

    // An instruction line or a nested call; last draws no ", " after the closing ">".
    void WalkCall(const std::string& call, bool last, int nesting = 0);
    void WalkStructureLine(const std::string& line);

private:
    // Scans one parameter: terms before operators are written, the final term is returned.
    std::string ScanParameter(const std::string& parameter, int nesting);
    void FlushTerm(const std::string& term, bool last, int nesting);
    void Quoted(const std::string& text);
    // n parameters, or 0 for one empty parameter of a function declared without any.
    static int ParametersShown(const std::string& parameters, int declared);

    const RuntimeEngine& engine_;
    LinePartSink& sink_;
    COLORREF textNormal_;
    COLORREF textFunction_;
};
