// A small help folder for the viewer's tests: two books in the contents file, the first with
// two entries on one page, and the pages they link to.
#pragma once
#include <string>

#include "tests/support/test_support.h"

namespace helptest {

// The contents lines: .Objects; TAB Button TAB ref_ctrl.htm#Button; TAB Edit box TAB
// ref_ctrl.htm#Edit; .Actions TAB ref_act.htm.
extern const char FourLineContents[];

// Writes the fixture's language folders "us\" and "fr\" (the French one with its own book
// titles) into the folder; false when a file could not be written.
bool WriteHelpFolders(const std::string& base);

// Sets the stored interface language for the test's life; "" removes the value.
class StoredLanguage {
public:
    explicit StoredLanguage(const std::string& language);
    ~StoredLanguage();
    StoredLanguage(const StoredLanguage&) = delete;
    StoredLanguage& operator=(const StoredLanguage&) = delete;
};

}  // namespace helptest
