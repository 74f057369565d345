// One page of the browser: shows a document at a size and takes its picture.
#pragma once

#include "base/Types.h"
#include "gdi/SurfaceHolder.h"
#include "html/ProtocolJson.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace html {

// What a page shows: the document text and the attributes set on its body afterwards.
struct PageContent {
    std::string html;  // UTF-8
    std::vector<std::pair<std::string, std::string>> bodyAttributes;
    std::string bodyStyle;  // declarations added to the body's own inline style
};

// A rendering: the page's pixels (ARGB32, premultiplied; transparent where it paints nothing)
// and where its body lies.
struct PagePicture {
    gdi::SurfaceHolder surface;
    RECT body = {0, 0, 0, 0};
};

class BrowserPage {
public:
    // A page of the running browser (one given back earlier, or a new one); null when the
    // browser cannot be started or refuses.
    static std::unique_ptr<BrowserPage> Acquire();
    // Keeps a page for the next document, or closes it.
    static void GiveBack(std::unique_ptr<BrowserPage> page);

    ~BrowserPage();
    BrowserPage(const BrowserPage&) = delete;
    BrowserPage& operator=(const BrowserPage&) = delete;

    // Still a page of the browser that runs now.
    bool IsAlive() const;
    // Shows the content at width x height pixels and takes its picture; false on failure.
    bool Render(const PageContent& content, int width, int height, PagePicture& picture);

private:
    BrowserPage() = default;
    // Creates the page's target, then prepares it; a target that cannot be prepared is closed.
    bool Open();
    bool Prepare();
    bool Call(const char* method, Json params, Json* result = nullptr);
    // Closes the page's target while the browser that made it still runs.
    void CloseTarget();
    bool ShowContent(const PageContent& content);
    bool ApplyBody(const PageContent& content, RECT& body);
    bool SetAttribute(int node, const std::string& name, const std::string& value);
    // The body's inline style as the page wrote it, ending with ';', or empty.
    std::string OwnStyle(int node);
    bool Capture(gdi::SurfaceHolder& surface);

    std::string m_targetId;
    std::string m_session;
    std::string m_frameId;
    unsigned m_generation = 0;
    int m_width = 0;
    int m_height = 0;
    PageContent m_shown;
    bool m_hasContent = false;
    RECT m_body = {0, 0, 0, 0};
};

}  // namespace html
