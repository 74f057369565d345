// The preview page: the published style sheet and markup with the placeholder filled in, over a
// transparent page, with the host's icon font rules.
#include "element/CCorvaneExtension.h"
#include "element/Utilities.h"

#include "element/IconFontStyleSheet.h"

namespace {

constexpr const WCHAR* previewId = u"extension";

constexpr const WCHAR* pageHead =
    u"<!doctype html>\r\n"
    u"<html>\r\n"
    u"<head>\r\n"
    u"<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">\r\n"
    u"<meta http-equiv=\"X-UA-Compatible\" content=\"IE=10\">\r\n"
    u"<title></title>\r\n"
    u"<style type=\"text/css\">\r\n"
    u"html\r\n"
    u"{\r\n"
    u"   height: 100%;\r\n"
    u"   margin: 0;\r\n"
    u"   padding: 0;\r\n"
    u"}\r\n"
    u"body\r\n"
    u"{\r\n"
    u"   background-color: transparent;\r\n"
    u"   height: 100%;\r\n"
    u"   margin: 0;\r\n"
    u"   padding: 0;\r\n"
    u"}\r\n";

CString WithPreviewId(CString text)
{
    text.Replace(u"$ID$", previewId);
    return text;
}

}  // namespace

CString CCorvaneExtension::GetInlineFrameHTML()
{
    if (m_FontAwesomeCss.IsEmpty()) {
        CString folder;
        GetHostFolder(folder);
        m_FontAwesomeCss = ReadIconFontStyleSheet(folder + u"fontawesome\\font-awesome.min.css");
    }
    CString page = pageHead;
    page += WithPreviewId(GetCSS());
    page += m_FontAwesomeCss;
    page += u"</style>\r\n</head>\r\n<body>\r\n";
    page += WithPreviewId(GetHtml(u""));
    page += u"</body>\r\n</html>\r\n";
    return page;
}
