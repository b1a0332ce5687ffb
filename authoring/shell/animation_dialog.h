// The "Animation" dialog of the image viewer: the animation file plays in the runtime's
// animation window, the dialog's client area sized to its first frame. Closing it stops it.
#pragma once
#include <string>

#include "framework/dialog.h"
#include "runtime/services/animation_wnd.h"

class CAnimationDlg : public CDialogBox {
public:
    explicit CAnimationDlg(std::string path);

    const CAnimationWnd& Animation() const { return m_anim; }

protected:
    bool OnInitDialog() override;

private:
    std::string m_strPath;
    CAnimationWnd m_anim;
};
