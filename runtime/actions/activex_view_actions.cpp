/*
 * Carries actions over to the Flash, browser and PDF hosts, one host call for each action. An
 * action first reads its parameter, if it has one, then looks its host up through HostOf, and
 * makes the call only when that gives a pointer. Because reading comes before the lookup, the
 * parameter is taken from the call whether or not there is a view. Nothing is kept here between
 * calls: the host hangs on the calling object, and answers go back through the call.
 */
#include "runtime/actions/activex_view_actions.h"

#include <string>

#include "runtime/services/activex_views.h"

namespace {

// The cast gives null for an object without a window and for a window of another class, and a host
// whose window handle is null counts as missing too, so one null test in the caller covers all
// three cases. The pointer is borrowed from the object, which goes on holding the host.
template <typename Host>
Host* HostOf(const ActionCall& call)
{
    auto* host = dynamic_cast<Host*>(call.object.m_pWindow.get());
    return host && host->GetHwnd() ? host : nullptr;
}

CFlashHost* Flash(const ActionCall& call)
{
    return HostOf<CFlashHost>(call);
}

CWebBrowserHost* Browser(const ActionCall& call)
{
    return HostOf<CWebBrowserHost>(call);
}

std::string ReadText(const ActionCall& call)
{
    std::string text;
    call.Read(text);
    return text;
}

// A flag: any number but 0 is on.
bool ReadFlag(const ActionCall& call)
{
    return call.ReadInt() != 0;
}

// The member pointer chooses the getter, which must be const, take nothing and return a
// std::string. Without a browser no result is set here, unlike in the number getters, so the
// call's result stays as it was.
void AnswerText(const ActionCall& call, std::string (CWebBrowserHost::*read)() const)
{
    if (CWebBrowserHost* browser = Browser(call)) call.SetResult((browser->*read)());
}

}  // namespace

void FlashPlayer_Back(const ActionCall& call)
{
    if (CFlashHost* flash = Flash(call)) flash->Back();
}

void FlashPlayer_Forward(const ActionCall& call)
{
    if (CFlashHost* flash = Flash(call)) flash->Forward();
}

void FlashPlayer_GetCurrentFrame(const ActionCall& call)
{
    CFlashHost* flash = Flash(call);
    call.SetResultInt(flash ? flash->GetCurrentFrame() : -1);
}

void FlashPlayer_GetTotalFrames(const ActionCall& call)
{
    CFlashHost* flash = Flash(call);
    call.SetResultInt(flash ? flash->GetTotalFrames() : 0);
}

void FlashPlayer_LoadMovie(const ActionCall& call)
{
    std::string path = ReadText(call);
    if (CFlashHost* flash = Flash(call)) flash->LoadMovie(path);
}

void FlashPlayer_Play(const ActionCall& call)
{
    if (CFlashHost* flash = Flash(call)) flash->Play();
}

void FlashPlayer_GotoFrame(const ActionCall& call)
{
    // The frame number goes on as read; no range is applied before the host gets it.
    int frame = call.ReadInt();
    if (CFlashHost* flash = Flash(call)) flash->GotoFrame(frame);
}

void FlashPlayer_SetLoop(const ActionCall& call)
{
    bool loop = ReadFlag(call);
    if (CFlashHost* flash = Flash(call)) flash->SetLoop(loop);
}

void FlashPlayer_Zoom(const ActionCall& call)
{
    int percent = call.ReadInt();
    if (CFlashHost* flash = Flash(call)) flash->Zoom(percent);
}

void FlashPlayer_Stop(const ActionCall& call)
{
    if (CFlashHost* flash = Flash(call)) flash->Stop();
}

void WebBrowser_GoBack(const ActionCall& call)
{
    if (CWebBrowserHost* browser = Browser(call)) browser->GoBack();
}

void WebBrowser_GoForward(const ActionCall& call)
{
    if (CWebBrowserHost* browser = Browser(call)) browser->GoForward();
}

void WebBrowser_GetLocationName(const ActionCall& call)
{
    AnswerText(call, &CWebBrowserHost::GetLocationName);
}

void WebBrowser_GetLocationUrl(const ActionCall& call)
{
    AnswerText(call, &CWebBrowserHost::GetLocationURL);
}

void WebBrowser_GetStatusText(const ActionCall& call)
{
    AnswerText(call, &CWebBrowserHost::GetStatusText);
}

void WebBrowser_IsBusy(const ActionCall& call)
{
    CWebBrowserHost* browser = Browser(call);
    // A missing browser and an idle one give the same "0"; the test on the left keeps GetBusy off
    // a null pointer.
    call.SetResult(browser && browser->GetBusy() ? "1" : "0");
}

void WebBrowser_Navigate(const ActionCall& call)
{
    std::string address = ReadText(call);
    if (CWebBrowserHost* browser = Browser(call)) browser->Navigate(address);
}

void WebBrowser_PrintPreview(const ActionCall& call)
{
    if (CWebBrowserHost* browser = Browser(call)) browser->PrintPreview();
}

void WebBrowser_Refresh(const ActionCall& call)
{
    if (CWebBrowserHost* browser = Browser(call)) browser->Refresh();
}

void WebBrowser_SetResizable(const ActionCall& call)
{
    bool resizable = ReadFlag(call);
    if (CWebBrowserHost* browser = Browser(call)) browser->SetResizable(resizable);
}

void WebBrowser_SetStatusText(const ActionCall& call)
{
    std::string text = ReadText(call);
    if (CWebBrowserHost* browser = Browser(call)) browser->SetStatusText(text);
}

void WebBrowser_SetAddressBar(const ActionCall& call)
{
    bool shown = ReadFlag(call);
    if (CWebBrowserHost* browser = Browser(call)) browser->SetAddressBar(shown);
}

void WebBrowser_SetMenuBar(const ActionCall& call)
{
    bool shown = ReadFlag(call);
    if (CWebBrowserHost* browser = Browser(call)) browser->SetMenuBar(shown);
}

void WebBrowser_SetToolBar(const ActionCall& call)
{
    bool shown = ReadFlag(call);
    // The tool bar is handed a number where the menu and address bars are handed a flag, so a
    // parameter of 5 becomes true and then exactly 1.
    if (CWebBrowserHost* browser = Browser(call)) browser->SetToolBar(shown ? 1 : 0);
}

void WebBrowser_Stop(const ActionCall& call)
{
    if (CWebBrowserHost* browser = Browser(call)) browser->Stop();
}

void PdfViewer_LoadFile(const ActionCall& call)
{
    std::string path = ReadText(call);
    if (CPdfHost* pdf = HostOf<CPdfHost>(call)) pdf->LoadFile(path);
}
