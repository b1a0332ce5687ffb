/*
 * Builds the help folders that the viewer's tests open and sets the language the viewer starts in.
 * WriteHelpFolders writes the same pages under "us" and "fr" and varies only the contents file, so
 * a French title in the tree shows which folder was read. StoredLanguage works through the current
 * user's registry and must exist before a viewer is started.
 */
#include "tests/help/help_fixture.h"

#include <windows.h>

#include "authoring/shell/language_table.h"
#include "runtime/engine/registry_utils.h"

namespace helptest {

const char FourLineContents[] =
    ".Objects\r\n\tButton\tref_ctrl.htm#Button\r\n\tEdit box\tref_ctrl.htm#Edit\r\n.Actions\tref_act.htm\r\n";

namespace {

const char FrenchContents[] =
    ".Objets\r\n\tBouton\tref_ctrl.htm#Button\r\n\tZone\tref_ctrl.htm#Edit\r\n.Actions\tref_act.htm\r\n";
const char ControlsPage[] = "<html><body><a name=\"Button\"></a>A push button.<a name=\"Edit\"></a>"
                            "An edit box.</body></html>";
const char ActionsPage[] = "<html><body>What objects do.</body></html>";

}  // namespace

bool WriteHelpFolders(const std::string& base)
{
    using testing_support::WriteFileBytes;
    bool written = true;
    for (const char* language : {"us", "fr"}) {
        const std::string folder = base + "\\" + language;
        // The result is not looked at: a folder that exists already is fine, and one that cannot
        // be made shows as a failed write below.
        CreateDirectoryA(folder.c_str(), nullptr);
        const bool french = std::string(language) == "fr";
        written = written && WriteFileBytes(folder + "\\data.txt", french ? FrenchContents : FourLineContents) &&
                  WriteFileBytes(folder + "\\ref_ctrl.htm", ControlsPage) &&
                  WriteFileBytes(folder + "\\ref_act.htm", ActionsPage) &&
                  WriteFileBytes(folder + "\\blank.htm", "<html></html>");
    }
    return written;
}

StoredLanguage::StoredLanguage(const std::string& language)
{
    if (language.empty())
        RegDeleteNamedValue(HKEY_CURRENT_USER, LanguageSettingsKey, LanguageValueName);
    else
        RegWriteValue(HKEY_CURRENT_USER, LanguageSettingsKey, LanguageValueName, language);
}

StoredLanguage::~StoredLanguage()
{
    // The value is removed, not put back to what it was before the object was made.
    RegDeleteNamedValue(HKEY_CURRENT_USER, LanguageSettingsKey, LanguageValueName);
}

}  // namespace helptest
