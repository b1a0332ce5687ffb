#include "authoring/dialogeditor/dialog_editor.h"

void CDialogEditor::LoadDialog(int dialogId)
{
    m_nDialogId = dialogId;
}

void CDialogEditor::OnPopupCommand(UINT) {}
void CDialogEditor::Undo() {}
void CDialogEditor::SelectAll() {}
void CDialogEditor::AlignSelection(int) {}
void CDialogEditor::BringToFront() {}
void CDialogEditor::SendToBack() {}
void CDialogEditor::ForwardOne() {}
void CDialogEditor::BackwardOne() {}
void CDialogEditor::NewObjectAt(POINT) {}

void CDialogEditor::SetCellSize(int width, int height)
{
    m_nCellWidth = width;
    m_nCellHeight = height;
}
