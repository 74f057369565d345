// The published markup: one list item per panel, badge, heading and body. The markup is
// measured first and then written into a string of exactly that length.
#include "element/CCorvaneExtension.h"
#include "element/CharacterScan.h"
#include "element/TextLines.h"

#include <algorithm>

namespace {

// Index of the first LF or CR at or after from, or the text's length.
std::size_t FindLineEnd(std::u16string_view text, std::size_t from)
{
    return std::min(FindEither(text, from, u'\n', u'\r'), text.size());
}

// Line breaks of a description become <br>; carriage returns are dropped.
template <class Sink>
void AddDescription(Sink& sink, std::u16string_view description)
{
    std::size_t from = 0;
    for (std::size_t i = FindLineEnd(description, 0); i < description.size(); i = FindLineEnd(description, from)) {
        sink.Add(description.substr(from, i - from));
        if (description[i] == u'\n') {
            AddParts(sink, u"<br>");
        }
        from = i + 1;
    }
    sink.Add(description.substr(from));
}

template <class Sink>
void AddButtonLine(Sink& sink, const CProduct& panel, const CString& linkTarget)
{
    AddParts(sink, u"            <a class=\"$ID$-btn\" href=\"", panel.m_Url);
    if (!linkTarget.IsEmpty()) {
        AddParts(sink, u"\" target=\"", linkTarget);
    }
    AddLine(sink, u"\">", panel.m_ButtonText, u"</a>");
}

template <class Sink>
void AddPanel(Sink& sink, const CProduct& panel, bool rightSide, const CString& linkTarget)
{
    AddLine(sink, rightSide ? TextOf(u"<li class=\"$ID$-right\">") : TextOf(u"<li>"));
    AddLine(sink, u"   <div class=\"$ID$-badge\"><i class=\"fa fa-", panel.m_Icon, u" $ID$-icon\"></i></div>");
    AddLine(sink, u"      <div class=\"$ID$-panel\">");
    AddLine(sink, u"         <div class=\"$ID$-heading\">");
    AddLine(sink, u"            <h4 class=\"$ID$-title\">", panel.m_Title, u"</h4>");
    AddLine(sink, u"             <p class=\"$ID$-date\">", panel.m_Date, u"</p>");
    AddLine(sink, u"         </div>");
    AddLine(sink, u"         <div class=\"$ID$-body\">");
    AddParts(sink, u"            <p>");
    AddDescription(sink, panel.m_Description.View());
    AddLine(sink, u"</p>");
    if (!panel.m_ButtonText.IsEmpty()) {
        AddButtonLine(sink, panel, linkTarget);
    }
    AddLine(sink, u"         </div>");
    AddLine(sink, u"      </div>");
    AddLine(sink, u"</li>");
}

}  // namespace

CString CCorvaneExtension::GetHtml(LPCWSTR /*text*/)
{
    return MeasuredText([this](auto& sink) {
        AddLine(sink, u"<ul id=\"$ID$\">");
        for (INT_PTR i = 0; i < m_Panels.GetSize(); ++i) {
            AddPanel(sink, m_Panels[i], i % 2 == 0, m_LinkTarget);
        }
        AddLine(sink, u"</ul>");
    });
}
