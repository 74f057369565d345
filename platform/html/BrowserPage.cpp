/*
 * Renders documents to pictures by driving a browser page over the DevTools protocol. Acquire
 * reuses a spare page or opens a new one; Open creates the target, and Prepare attaches the
 * session that later calls need. Render sets the size, loads the content if it has changed,
 * applies the body's settings and decodes a PNG screenshot into a surface. A page belongs to one
 * run of the browser, recorded in m_generation, and is dead once that run ends.
 */
#include "html/BrowserPage.h"

#include "gdi/GdiInternals.h"
#include "html/BrowserProcess.h"

#include <algorithm>
#include <cmath>
#include <glib.h>

namespace html {

namespace {

// A page given back when this many are waiting is destroyed, which closes its target.
constexpr std::size_t kSparePages = 2;

std::vector<std::unique_ptr<BrowserPage>>& SparePages()
{
    static std::vector<std::unique_ptr<BrowserPage>> pages;
    return pages;
}

// The order of the attributes counts: the same ones in another order are new content.
bool operator==(const PageContent& a, const PageContent& b)
{
    return a.html == b.html && a.bodyAttributes == b.bodyAttributes && a.bodyStyle == b.bodyStyle;
}

// The rectangle around a quad of eight coordinates.
RECT BoundsOfQuad(const Json& quad)
{
    auto coordinate = [&](int i) { return JsonNumber(quad, "/" + std::to_string(i)); };
    // The quad lists x and y in turn for four corners: 10,20, 110,20, 110,70, 10,70 gives {10, 20,
    // 110, 70}. Taking minimum and maximum works whichever corner comes first.
    double left = coordinate(0), right = left, top = coordinate(1), bottom = top;
    for (int i = 2; i + 1 < 8; i += 2) {
        left = std::min(left, coordinate(i));
        right = std::max(right, coordinate(i));
        top = std::min(top, coordinate(i + 1));
        bottom = std::max(bottom, coordinate(i + 1));
    }
    return {static_cast<LONG>(std::lround(left)), static_cast<LONG>(std::lround(top)),
            static_cast<LONG>(std::lround(right)), static_cast<LONG>(std::lround(bottom))};
}

// The bytes of base64 text (GLib's decoder, which skips what is not base64).
std::string DecodeBase64(const std::string& text)
{
    gsize length = 0;
    guchar* decoded = g_base64_decode(text.c_str(), &length);
    std::string bytes(reinterpret_cast<const char*>(decoded), length);
    g_free(decoded);
    return bytes;
}

}  // namespace

std::unique_ptr<BrowserPage> BrowserPage::Acquire()
{
    auto& spare = SparePages();
    // Spare pages from an earlier run of the browser are dropped here. Their destructor sends
    // nothing, because IsAlive is false.
    while (!spare.empty()) {
        std::unique_ptr<BrowserPage> page = std::move(spare.back());
        spare.pop_back();
        if (page->IsAlive())
            return page;
    }
    std::unique_ptr<BrowserPage> page(new BrowserPage);
    if (!page->Open())
        return nullptr;
    return page;
}

void BrowserPage::GiveBack(std::unique_ptr<BrowserPage> page)
{
    auto& spare = SparePages();
    if (page && page->IsAlive() && spare.size() < kSparePages)
        spare.push_back(std::move(page));
}

BrowserPage::~BrowserPage()
{
    if (IsAlive())
        CloseTarget();
}

void BrowserPage::CloseTarget()
{
    BrowserProcess& browser = BrowserProcess::Instance();
    // Call would start a browser if none were running, and the target id has no meaning in a later
    // run, so both are checked first.
    if (m_targetId.empty() || !browser.IsRunning() || browser.Generation() != m_generation)
        return;
    browser.Call("Target.closeTarget", {{"targetId", m_targetId}}, {});
    m_targetId.clear();
}

bool BrowserPage::IsAlive() const
{
    const BrowserProcess& browser = BrowserProcess::Instance();
    return !m_session.empty() && browser.IsRunning() && browser.Generation() == m_generation;
}

bool BrowserPage::Call(const char* method, Json params, Json* result)
{
    return BrowserProcess::Instance().Call(method, std::move(params), m_session, result);
}

bool BrowserPage::Open()
{
    BrowserProcess& browser = BrowserProcess::Instance();
    Json created;
    if (!browser.Call("Target.createTarget", {{"url", "about:blank"}}, {}, &created))
        return false;
    m_targetId = JsonText(created, "/targetId");
    // Read after the call, which may itself have started a browser and raised the generation.
    m_generation = browser.Generation();
    if (Prepare())
        return true;
    CloseTarget();
    m_session.clear();
    return false;
}

bool BrowserPage::Prepare()
{
    Json attached;
    if (!BrowserProcess::Instance().Call("Target.attachToTarget", {{"targetId", m_targetId}, {"flatten", true}}, {},
                                         &attached))
        return false;
    m_session = JsonText(attached, "/sessionId");
    // No script runs, every request is refused (frames of other sites included), and the page has no
    // background of its own.
    Json frames;
    // The chain stops at the first refusal, and Render loads no document before it has succeeded.
    // Frames attached later start paused; BrowserProcess::HandleEvent restricts them and then lets
    // them run.
    const bool ready = !m_session.empty() && Call("Emulation.setScriptExecutionDisabled", {{"value", true}}) &&
                       Call("Fetch.enable", {{"patterns", Json::array({{{"urlPattern", "*"}}})}}) &&
                       Call("Target.setAutoAttach",
                            {{"autoAttach", true}, {"waitForDebuggerOnStart", true}, {"flatten", true}}) &&
                       Call("Emulation.setDefaultBackgroundColorOverride",
                            {{"color", {{"r", 0}, {"g", 0}, {"b", 0}, {"a", 0}}}}) &&
                       Call("Page.getFrameTree", Json::object(), &frames);
    m_frameId = JsonText(frames, "/frameTree/frame/id");
    return ready && !m_frameId.empty();
}

bool BrowserPage::Render(const PageContent& content, int width, int height, PagePicture& picture)
{
    if (!IsAlive())
        return false;
    // The size is remembered only after the browser has accepted it, so a refused change is tried
    // again.
    const bool resized = width != m_width || height != m_height;
    if (resized) {
        Json metrics = {{"width", width}, {"height", height}, {"deviceScaleFactor", 1}, {"mobile", false}};
        if (!Call("Emulation.setDeviceMetricsOverride", std::move(metrics)))
            return false;
        m_width = width;
        m_height = height;
    }
    // Content already shown is not loaded again. If only the size changed, ApplyBody runs with
    // empty content: it sets nothing, so bodyStyle is not appended twice, and just measures the
    // body anew.
    if (!m_hasContent || !(content == m_shown)) {
        // Cleared first, so that content which failed halfway is loaded again next time and not
        // taken as shown.
        m_hasContent = false;
        if (!ShowContent(content))
            return false;
        m_shown = content;
        m_hasContent = true;
    } else if (resized && !ApplyBody({}, m_body)) {
        return false;
    }
    picture.body = m_body;
    return Capture(picture.surface);
}

bool BrowserPage::ShowContent(const PageContent& content)
{
    return Call("Page.setDocumentContent", {{"frameId", m_frameId}, {"html", content.html}}) &&
           ApplyBody(content, m_body);
}

bool BrowserPage::ApplyBody(const PageContent& content, RECT& body)
{
    body = {0, 0, 0, 0};
    Json document, found;
    // The query below needs a node id to start from, and this reply supplies the root's.
    if (!Call("DOM.getDocument", {{"depth", 0}}, &document))
        return false;
    if (!Call("DOM.querySelector", {{"nodeId", JsonInt(document, "/root/nodeId")}, {"selector", "body"}}, &found))
        return false;
    const int node = JsonInt(found, "/nodeId");
    if (node == 0)
        return true;  // a page without a body
    for (const auto& [name, value] : content.bodyAttributes)
        if (!SetAttribute(node, name, value))
            return false;
    // Setting the attribute replaces the whole style, so the page's own declarations are put in
    // front. The added ones come later and win over equal ones.
    if (!content.bodyStyle.empty() && !SetAttribute(node, "style", OwnStyle(node) + content.bodyStyle))
        return false;
    Json box;
    // A body without a box, such as one with display:none, has no model; its rectangle stays empty
    // and the rendering goes on.
    if (Call("DOM.getBoxModel", {{"nodeId", node}}, &box))
        body = BoundsOfQuad(JsonAt(box, "/model/border"));
    return true;
}

bool BrowserPage::SetAttribute(int node, const std::string& name, const std::string& value)
{
    return Call("DOM.setAttributeValue", {{"nodeId", node}, {"name", name}, {"value", value}});
}

std::string BrowserPage::OwnStyle(int node)
{
    Json found;
    if (!Call("DOM.getAttributes", {{"nodeId", node}}, &found))
        return {};
    const Json& pairs = JsonAt(found, "/attributes");
    // Names and values alternate in one flat list, hence the step of two: ["class", "a", "style",
    // "color:red"] yields "color:red;".
    for (std::size_t i = 0; pairs.is_array() && i + 1 < pairs.size(); i += 2)
        if (pairs[i] == "style" && pairs[i + 1].is_string() && !pairs[i + 1].get<std::string>().empty())
            return pairs[i + 1].get<std::string>() + ";";
    return {};
}

bool BrowserPage::Capture(gdi::SurfaceHolder& surface)
{
    Json shot;
    if (!Call("Page.captureScreenshot", {{"format", "png"}, {"fromSurface", true}, {"optimizeForSpeed", true}}, &shot))
        return false;
    const std::string png = DecodeBase64(JsonText(shot, "/data"));
    surface = gdi::DecodePngSurface(png.data(), png.size());
    return surface != nullptr;
}

}  // namespace html
