// The HTML copy of a selection: the table, the rows, merged FONT parts and escaped texts.
#include <gtest/gtest.h>

#include "tests/eventeditor/event_fixture.h"

namespace {

// Checks the markup that SelectionToHtml makes of an event's lines. Tests store encoded lines in
// the fixture's event; Html selects them all and converts them, and Rows strips the enclosing
// tables so that rows can be compared exactly. Expectations spell out colours and FONT grouping,
// so a changed editor colour or merging rule shows up here.
const std::string Head = "<TABLE BORDER=1 CELLPADDING=0 CELLSPACING=0><TR><TD>";
const std::string Tail = "</TABLE></TR></TABLE>\r\n";

class EventHtml : public EventEditorTest {
protected:
    // Decimal 128 is hex 80, which gives the BGCOLOR=#808080 that Rows expects on the inner table.
    EventHtml() { editor.m_colors[BackEditor] = RGB(128, 128, 128); }
    // The HTML of every line of the event.
    std::string Html()
    {
        editor.m_nSelFirst = 0;
        // The end is one past the last selected line: three lines give 0 and 3.
        editor.m_nSelEnd = static_cast<int>(Lines().size());
        // Starts non-empty to prove the text is replaced, not appended to; Rows compares from the
        // first character.
        std::string html = "left over";
        editor.SelectionToHtml(&html);
        return html;
    }
    // The rows alone, without the two tables around them.
    std::string Rows()
    {
        const std::string html = Html();
        const std::string open = Head + "<TABLE BORDER=0 CELLPADDING=1 CELLSPACING=1 BGCOLOR=#808080>\r\n";
        EXPECT_EQ(html.substr(0, open.size()), open);
        EXPECT_GE(html.size(), open.size() + Tail.size());
        return html.substr(open.size(), html.size() - open.size() - Tail.size());
    }
};

TEST_F(EventHtml, TheRowOfACallWithoutParameters)
{
    SetLines({Encoded("#Label1.Clear<>")});
    EXPECT_EQ(Rows(),
              "<TR><TD COLSPAN=32 BGCOLOR=#d2c8aa><FONT SIZE=2 FACE=FIXEDSYS><FONT COLOR=#e6e600>#</FONT>"
              "<FONT COLOR=#000000>Label1.</FONT><FONT COLOR=#0000c0>Clear<></FONT></FONT></TR>\r\n");
}

TEST_F(EventHtml, QuotesJoinTheFunctionNameAndTheClosingBracket)
{
    // Neighbouring parts of one colour share a FONT: the opening quote joins Set<, and the closing
    // one joins the &, whose typed spaces are dropped.
    SetLines({Encoded("#Text1.Set<\"Hello\" & #Label1.GetText<>>")});
    EXPECT_EQ(Rows(),
              "<TR><TD COLSPAN=32 BGCOLOR=#d2c8aa><FONT SIZE=2 FACE=FIXEDSYS><FONT COLOR=#e6e600>#</FONT>"
              "<FONT COLOR=#000000>Text1.</FONT><FONT COLOR=#0000c0>Set<\"</FONT>"
              "<FONT COLOR=#000000>Hello</FONT><FONT COLOR=#0000c0>\"&</FONT>"
              "<FONT COLOR=#008200>#</FONT><FONT COLOR=#000000>Label1.</FONT>"
              "<FONT COLOR=#0000c0>GetText<>></FONT></FONT></TR>\r\n");
}

TEST_F(EventHtml, ProjectTextsAreEscaped)
{
    // Quotes inside a literal or comment become &quot;, while the quotes drawn around a literal
    // stay plain.
    SetLines({Encoded("#Text1.Set<\"<script>alert(1)</script> & \"\"\">"), Comment("<b>\"&\"</b>")});
    const std::string html = Html();
    EXPECT_EQ(html.find("<script>"), std::string::npos) << html;
    EXPECT_EQ(html.find("<b>"), std::string::npos) << html;
    EXPECT_NE(html.find("&lt;script&gt;alert(1)&lt;/script&gt; &amp; &quot;"), std::string::npos) << html;
    EXPECT_NE(html.find(" &lt;b&gt;&quot;&amp;&quot;&lt;/b&gt;"), std::string::npos) << html;
}

TEST_F(EventHtml, AnIfWithAHiddenElseGivesTwoRowsAndItsComparisonIsEscaped)
{
    SetLines({Encoded("#IfBlock.If<\"a\", \"<\", \"b\">"), Else(), EndIf()});
    // The underscores have the row's own background colour, so they pad the text without being
    // seen.
    const std::string filler = "<FONT COLOR=#aab7d2>___</FONT>";
    EXPECT_EQ(Rows(),
              "<TR><TD COLSPAN=32 BGCOLOR=#aab7d2><FONT SIZE=2 FACE=FIXEDSYS><FONT COLOR=#ffffff> If" +
                  filler + "</FONT><FONT COLOR=#0000c0>\"</FONT><FONT COLOR=#000000>a</FONT>"
                  "<FONT COLOR=#0000c0>\"</FONT><FONT COLOR=#ffffff>" + filler + "&lt;" + filler +
                  "</FONT><FONT COLOR=#0000c0>\"</FONT><FONT COLOR=#000000>b</FONT>"
                  "<FONT COLOR=#0000c0>\"</FONT></FONT></TR>\r\n"
                  "<TR><TD COLSPAN=32 BGCOLOR=#aab7d2><FONT SIZE=2 FACE=FIXEDSYS>"
                  "<FONT COLOR=#ffffff> EndIf</FONT></FONT></TR>\r\n");
}

TEST_F(EventHtml, IndentedRowsAndALoneDollar)
{
    // The comment sits one level deep, so one empty cell precedes it and its span drops from 32 to
    // 31. Having no text, it shows an underscore in the row's colour.
    SetLines({Loop(), Comment(""), EndLoop()});
    const std::string rows = Rows();
    EXPECT_NE(rows.find("<TR><TD><TD WIDTH=100% COLSPAN=31 BGCOLOR=#aad2ae><FONT SIZE=2 FACE=FIXEDSYS>"
                        "<FONT COLOR=#aad2ae> _</FONT></FONT></TR>\r\n"),
              std::string::npos)
        << rows;
}

TEST_F(EventHtml, NothingWithoutASelectionOrAnEvent)
{
    SetLines({Encoded("#Label1.Clear<>")});
    std::string html = "kept";
    editor.SelectionToHtml(&html);   // no selection
    EXPECT_EQ(html, "kept");
    editor.m_nSelFirst = 0;
    editor.m_nSelEnd = 1;
    // The selection is valid by now, so only the cleared flag can keep the text untouched.
    editor.m_bShown = 0;
    editor.SelectionToHtml(&html);
    EXPECT_EQ(html, "kept");
    editor.SelectionToHtml(nullptr);
}

TEST_F(EventHtml, LinesNamingWhatTheProjectLacksAreShownAsSuch)
{
    // In turn: an unknown object, an unknown function of Label1 (id 12), an unknown action of the
    // If object, and a call cut off after its object number.
    SetLines({Call(40, 0, "x\x05"), Call(12, 900, "x\x05"), Call(0, 9), "\x01" "0\x02" "12"});
    const std::string html = Html();
    EXPECT_NE(html.find("(object 40).</FONT>"), std::string::npos) << html;
    EXPECT_NE(html.find("Label1.</FONT><FONT COLOR=#0000c0>(function 900)<"), std::string::npos) << html;
}

TEST_F(EventHtml, CallsNestedBeyondReasonAreShownAsText)
{
    std::string line;
    // The literals are split because a hex escape would swallow the digits after it. Each call
    // opens inside the previous one's parameter, 200 deep; the second loop ends each parameter and
    // call.
    for (int i = 0; i < 200; ++i) line += "\x01" "0\x02" "12\x03" "0\x04";
    for (int i = 0; i < 200; ++i) line += "\x05\x06";
    SetLines({line});
    EXPECT_NE(Html().find("</TR>"), std::string::npos);
}

}  // namespace
