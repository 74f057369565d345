// The published markup: one list item per panel, badge, heading and body.
#include "element/CCorvaneExtension.h"

namespace {

// Line breaks of a description become <br>; carriage returns are dropped.
CString DescriptionMarkup(const CString& description)
{
    CString text = description;
    text.Replace(u"\n", u"<br>");
    text.Remove(u'\r');
    return text;
}

CString ButtonLine(const CProduct& panel, const CString& linkTarget)
{
    CString line = u"            <a class=\"$ID$-btn\" href=\"" + panel.m_Url;
    if (!linkTarget.IsEmpty()) {
        line += u"\" target=\"" + linkTarget;
    }
    return line + u"\">" + panel.m_ButtonText + u"</a>\r\n";
}

void AppendPanel(CString& html, const CProduct& panel, bool rightSide, const CString& linkTarget)
{
    html += rightSide ? u"<li class=\"$ID$-right\">\r\n" : u"<li>\r\n";
    html += u"   <div class=\"$ID$-badge\"><i class=\"fa fa-" + panel.m_Icon + u" $ID$-icon\"></i></div>\r\n";
    html += u"      <div class=\"$ID$-panel\">\r\n";
    html += u"         <div class=\"$ID$-heading\">\r\n";
    html += u"            <h4 class=\"$ID$-title\">" + panel.m_Title + u"</h4>\r\n";
    html += u"             <p class=\"$ID$-date\">" + panel.m_Date + u"</p>\r\n";
    html += u"         </div>\r\n";
    html += u"         <div class=\"$ID$-body\">\r\n";
    html += u"            <p>" + DescriptionMarkup(panel.m_Description) + u"</p>\r\n";
    if (!panel.m_ButtonText.IsEmpty()) {
        html += ButtonLine(panel, linkTarget);
    }
    html += u"         </div>\r\n";
    html += u"      </div>\r\n";
    html += u"</li>\r\n";
}

}  // namespace

CString CCorvaneExtension::GetHtml(LPCWSTR /*text*/)
{
    CString html = u"<ul id=\"$ID$\">\r\n";
    for (INT_PTR i = 0; i < m_Panels.GetSize(); ++i) {
        AppendPanel(html, m_Panels[i], i % 2 == 0, m_LinkTarget);
    }
    html += u"</ul>\r\n";
    return html;
}
