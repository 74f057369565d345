// The preview page: the published style sheet and markup with the placeholder filled in, over a
// transparent page, with the host's icon font rules. The page is measured first and then written
// in one pass into a string of exactly that size.
#include "element/CCorvaneExtension.h"
#include "element/Utilities.h"

#include "element/IconFontStyleSheet.h"
#include "element/TextLines.h"

#include <string_view>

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

constexpr std::u16string_view placeholder = u"$ID$";
constexpr std::u16string_view headEnd = u"</style>\r\n</head>\r\n<body>\r\n";
constexpr std::u16string_view pageEnd = u"</body>\r\n</html>\r\n";

// Length of the text once every placeholder is replaced by the preview's identifier.
std::size_t LengthWithPreviewId(std::u16string_view text)
{
    std::size_t count = 0;
    for (std::size_t hit = text.find(placeholder); hit != std::u16string_view::npos;
         hit = text.find(placeholder, hit + placeholder.size())) {
        ++count;
    }
    return text.size() + count * (std::u16string_view(previewId).size() - placeholder.size());
}

// Appends the text with every placeholder replaced, left to right, in one pass.
void AppendWithPreviewId(CString& page, std::u16string_view text)
{
    std::size_t from = 0;
    for (std::size_t hit = text.find(placeholder); hit != std::u16string_view::npos;
         hit = text.find(placeholder, from)) {
        page.Append(text.data() + from, static_cast<int>(hit - from));
        page += previewId;
        from = hit + placeholder.size();
    }
    page.Append(text.data() + from, static_cast<int>(text.size() - from));
}

}  // namespace

CString CCorvaneExtension::GetInlineFrameHTML()
{
    if (m_FontAwesomeCss.IsEmpty()) {
        CString folder;
        GetHostFolder(folder);
        m_FontAwesomeCss = ReadIconFontStyleSheet(folder + u"fontawesome\\font-awesome.min.css");
    }
    const CString css = GetCSS();
    const CString html = GetHtml(u"");
    const std::size_t length = std::u16string_view(pageHead).size() + LengthWithPreviewId(css.View()) +
                               static_cast<std::size_t>(m_FontAwesomeCss.GetLength()) + headEnd.size() +
                               LengthWithPreviewId(html.View()) + pageEnd.size();
    CString page;
    page.Preallocate(CheckedTextLength(length));
    page += pageHead;
    AppendWithPreviewId(page, css.View());
    page += m_FontAwesomeCss;
    page.Append(headEnd.data(), static_cast<int>(headEnd.size()));
    AppendWithPreviewId(page, html.View());
    page.Append(pageEnd.data(), static_cast<int>(pageEnd.size()));
    return page;
}
