// The Object Name dialog: the name of an object just made by the event editor's New Object
// command. OK takes the typed name only when no object of the dialog has it and it is a valid
// name; "Default" (also Esc) puts the generated name back without closing.
#pragma once
#include <string>

#include "framework/dialog.h"

class RuntimeEngine;
struct DialogRecord;

class CObjectNameDlg : public CDialogBox {
public:
    CObjectNameDlg();

    std::string m_strDefaultName;
    std::string m_strName;
    RuntimeEngine* m_pEngine = nullptr;
    DialogRecord* m_pDialogRecord = nullptr;

protected:
    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

private:
    void ShowName(const std::string& name);
};
