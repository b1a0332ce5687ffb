// The three list dialogs of the instruction wizard and the New Object command: the object
// chooser (an object of the edited dialog), the function chooser (a function of the chosen
// object's type) and the type chooser (a non-visual object type). Each writes its answer into
// the event editor's InstructionWizardState at the current level, -1 when cancelled. A right
// click or F1 on an entry opens its help page.
#pragma once
#include <windows.h>

#include <initializer_list>
#include <memory>
#include <string>

#include "framework/controls.h"
#include "framework/dialog.h"

class CEventEditor;
class RuntimeEngine;
struct ObjectRecord;

class CChooserDlg : public CDialogBox {
public:
    CChooserDlg(int templateId, const char* section, CEventEditor& editor);

protected:
    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    bool OnCommand(int id, int code, HWND control) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    // Fills the list (with its image list, when it has one).
    virtual void Fill() = 0;
    // Stores the chosen entry; false keeps the dialog open.
    virtual bool Choose(int row) = 0;
    virtual void StoreCancelled() = 0;
    // The help topic of the entry; "" has none.
    virtual std::string HelpTopic(int row) const = 0;
    // The function chooser also takes a remembered place that lies off the top-left.
    virtual bool TakesAnyPlace() const { return false; }

    HWND List() const { return Item(1000); }
    int ChosenRow() const;
    std::string RowText(int row) const;
    // The value a row was added with.
    LPARAM RowData(int row) const;
    void AddRow(int at, const std::string& text, int image, LPARAM data = 0);
    // Gives the list its images, one bitmap resource each, in index order: 32-pixel pictures for
    // the icon view, 16-pixel ones for the small icons.
    void UseImages(int size, std::initializer_list<UINT> bitmaps);
    int Level() const;

    CEventEditor& m_editor;
    RuntimeEngine& m_project;
    CImageListHandle m_imageList;

private:
    struct MenuCloser {
        void operator()(HMENU menu) const { DestroyMenu(menu); }
    };

    void LayOut();
    void RememberPlace();
    void OnListRightClick();

    const char* m_section;
    std::unique_ptr<std::remove_pointer_t<HMENU>, MenuCloser> m_menuHelp;
    bool m_bInitialized = false;
};

class CObjectListDlg : public CChooserDlg {
public:
    explicit CObjectListDlg(CEventEditor& editor);

protected:
    void Fill() override;
    bool Choose(int row) override;
    void StoreCancelled() override;
    std::string HelpTopic(int row) const override;

private:
    // The object a row stands for (rows carry the object's id: a built-in object shows under its
    // name in the interface language); null when the dialog no longer has it.
    const ObjectRecord* ObjectOfRow(int row) const;
};

class CFunctionDlg : public CChooserDlg {
public:
    explicit CFunctionDlg(CEventEditor& editor);

protected:
    void Fill() override;
    bool Choose(int row) override;
    void StoreCancelled() override;
    std::string HelpTopic(int row) const override;
    bool TakesAnyPlace() const override { return true; }

private:
    // The function number of the row, -1 for a separator.
    int FunctionOfRow(int row) const;
    int m_nType = -1;
};

class CNewObjectDlg : public CChooserDlg {
public:
    explicit CNewObjectDlg(CEventEditor& editor);

protected:
    void Fill() override;
    bool Choose(int row) override;
    void StoreCancelled() override;
    std::string HelpTopic(int row) const override;
};

// Starts the help viewer on the topic; a message when there is none.
void OpenHelpTopic(const std::string& topic, HWND owner);
