// A print job of the Printer object: the settings that survive from one document to the next.
// Positions and margins are in centimetres from the page edges.
#pragma once

class CPrintJob {
public:
    enum Margin { LeftMargin, TopMargin, RightMargin, BottomMargin, MarginCount };
    static constexpr double DefaultMargin = 2.5;

    CPrintJob() { ResetSettings(); }

    void ResetSettings();
    double GetMargin(Margin which) const { return m_margins[which]; }
    void SetMargin(Margin which, double centimetres) { m_margins[which] = centimetres; }

private:
    double m_margins[MarginCount] = {};
};
