// A stand-in for the DVD graph, which this machine lacks: it records every call the player makes
// and can be told to fail one.
#pragma once
#include <string>
#include <vector>

#include "runtime/services/dvd_player.h"

// Turns each graph call into a short text, appends it to a list owned by the test and answers
// S_OK, or E_FAIL when the text equals failing. Every method goes through Log, so the list keeps
// the order in which the player made its calls. The list is held by reference and must outlive the
// graph.
class FakeDvdGraph : public DvdGraph {
public:
    explicit FakeDvdGraph(std::vector<std::string>& calls) : calls_(calls) {}
    HRESULT Run() override { return Log("Run"); }
    HRESULT StopGraph() override { return Log("Stop"); }
    HRESULT PauseGraph() override { return Log("PauseGraph"); }
    HRESULT PauseDisc(bool pause) override { return Log(pause ? "PauseDisc on" : "PauseDisc off"); }
    // The speed is not recorded, nor are the points of the two mouse calls below, so tests cannot
    // check them.
    HRESULT PlayForwards(double) override { return Log("Forwards"); }
    HRESULT SetResetOnStop(bool reset) override { return Log(reset ? "Reset on" : "Reset off"); }
    HRESULT ShowRootMenu() override { return Log("Menu"); }
    HRESULT PlayNextChapter() override { return Log("Next"); }
    HRESULT ResumeFromMenu() override { return Log("Resume"); }
    HRESULT PlayPreviousChapter() override { return Log("Previous"); }
    HRESULT PlayChapter(ULONG chapter) override { return Log("Chapter " + std::to_string(chapter)); }
    HRESULT SelectAtPosition(POINT) override { return Log("Select"); }
    HRESULT ActivateAtPosition(POINT) override { return Log("Activate"); }
    HRESULT ActivateButton() override { return Log("Button"); }
    HRESULT SelectRelativeButton(DVD_RELATIVE_BUTTON direction) override
    {
        return Log("Relative " + std::to_string(direction));
    }
    HRESULT GetVideoStyles(long& style, long& exStyle) override
    {
        // Fixed starting styles, filled in even when the call is told to fail; the full screen
        // test expects them back afterwards.
        style = WS_CHILD | WS_CLIPSIBLINGS;
        exStyle = WS_EX_CLIENTEDGE;
        return Log("GetStyles");
    }
    HRESULT SetVideoStyles(long style, long exStyle) override
    {
        return Log("SetStyles " + std::to_string(style) + " " + std::to_string(exStyle));
    }
    HRESULT SetVideoOwner(HWND owner) override { return Log(owner ? "Owner" : "No owner"); }
    HRESULT SetVideoPosition(int x, int y, int width, int height) override
    {
        return Log("Position " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(width) +
                   " " + std::to_string(height));
    }
    // Returns nothing, so naming "Events" in failing has no effect.
    void DiscardEvents() override { Log("Events"); }

    // The whole text of a call, arguments included: "Chapter 3" fails that chapter and no other.
    // It stays in force until changed.
    std::string failing;

private:
    HRESULT Log(const std::string& call)
    {
        // Recorded before the result is chosen, so a failed call is listed too.
        calls_.push_back(call);
        return call == failing ? E_FAIL : S_OK;
    }
    std::vector<std::string>& calls_;
};
