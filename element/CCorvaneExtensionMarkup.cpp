// The published markup: one list item per panel, badge, heading and body.
#include "element/CCorvaneExtension.h"
#include "element/TextLines.h"

namespace {

// Line breaks of a description become <br>; carriage returns are dropped.
CString DescriptionMarkup(const CString& description)
{
    CString text = description;
    text.Replace(u"\n", u"<br>");
    text.Remove(u'\r');
    return text;
}

void AppendButtonLine(CString& html, const CProduct& panel, const CString& linkTarget)
{
    html += u"            <a class=\"$ID$-btn\" href=\"";
    html += panel.m_Url;
    if (!linkTarget.IsEmpty()) {
        html += u"\" target=\"";
        html += linkTarget;
    }
    AppendLine(html, u"\">", panel.m_ButtonText, u"</a>");
}

void AppendPanel(CString& html, const CProduct& panel, bool rightSide, const CString& linkTarget)
{
    AppendLine(html, rightSide ? u"<li class=\"$ID$-right\">" : u"<li>");
    AppendLine(html, u"   <div class=\"$ID$-badge\"><i class=\"fa fa-", panel.m_Icon, u" $ID$-icon\"></i></div>");
    AppendLine(html, u"      <div class=\"$ID$-panel\">");
    AppendLine(html, u"         <div class=\"$ID$-heading\">");
    AppendLine(html, u"            <h4 class=\"$ID$-title\">", panel.m_Title, u"</h4>");
    AppendLine(html, u"             <p class=\"$ID$-date\">", panel.m_Date, u"</p>");
    AppendLine(html, u"         </div>");
    AppendLine(html, u"         <div class=\"$ID$-body\">");
    AppendLine(html, u"            <p>", DescriptionMarkup(panel.m_Description), u"</p>");
    if (!panel.m_ButtonText.IsEmpty()) {
        AppendButtonLine(html, panel, linkTarget);
    }
    AppendLine(html, u"         </div>");
    AppendLine(html, u"      </div>");
    AppendLine(html, u"</li>");
}

}  // namespace

CString CCorvaneExtension::GetHtml(LPCWSTR /*text*/)
{
    CString html;
    AppendLine(html, u"<ul id=\"$ID$\">");
    for (INT_PTR i = 0; i < m_Panels.GetSize(); ++i) {
        AppendPanel(html, m_Panels[i], i % 2 == 0, m_LinkTarget);
    }
    AppendLine(html, u"</ul>");
    return html;
}
