#include "html/BrowserPage.h"

#include "html/Base64.h"
#include "html/BrowserProcess.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace html {

namespace {

constexpr std::size_t kSparePages = 2;

std::vector<std::unique_ptr<BrowserPage>>& SparePages()
{
    static std::vector<std::unique_ptr<BrowserPage>> pages;
    return pages;
}

bool operator==(const PageContent& a, const PageContent& b)
{
    return a.html == b.html && a.bodyAttributes == b.bodyAttributes && a.bodyStyle == b.bodyStyle;
}

struct PngReader {
    const std::string* bytes;
    std::size_t position;
};

cairo_status_t ReadPng(void* closure, unsigned char* data, unsigned int length)
{
    auto* reader = static_cast<PngReader*>(closure);
    if (reader->position + length > reader->bytes->size())
        return CAIRO_STATUS_READ_ERROR;
    std::memcpy(data, reader->bytes->data() + reader->position, length);
    reader->position += length;
    return CAIRO_STATUS_SUCCESS;
}

// PNG bytes as an ARGB32 surface, or null.
cairo_surface_t* DecodePng(const std::string& bytes)
{
    PngReader reader = {&bytes, 0};
    cairo_surface_t* decoded = cairo_image_surface_create_from_png_stream(ReadPng, &reader);
    if (cairo_surface_status(decoded) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(decoded);
        return nullptr;
    }
    if (cairo_image_surface_get_format(decoded) == CAIRO_FORMAT_ARGB32)
        return decoded;
    cairo_surface_t* converted = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, cairo_image_surface_get_width(decoded),
                                                            cairo_image_surface_get_height(decoded));
    cairo_t* cr = cairo_create(converted);
    cairo_set_source_surface(cr, decoded, 0, 0);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_destroy(decoded);
    return converted;
}

// The rectangle around a quad of eight coordinates.
RECT BoundsOfQuad(const JsonValue& quad)
{
    double left = quad[0].AsNumber(), right = left, top = quad[1].AsNumber(), bottom = top;
    for (std::size_t i = 2; i + 1 < 8; i += 2) {
        left = std::min(left, quad[i].AsNumber());
        right = std::max(right, quad[i].AsNumber());
        top = std::min(top, quad[i + 1].AsNumber());
        bottom = std::max(bottom, quad[i + 1].AsNumber());
    }
    return {static_cast<LONG>(std::lround(left)), static_cast<LONG>(std::lround(top)),
            static_cast<LONG>(std::lround(right)), static_cast<LONG>(std::lround(bottom))};
}

}  // namespace

std::unique_ptr<BrowserPage> BrowserPage::Acquire()
{
    auto& spare = SparePages();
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
    if (!IsAlive())
        return;
    JsonValue params = JsonValue::MakeObject();
    params.Set("targetId", m_targetId);
    BrowserProcess::Instance().Call("Target.closeTarget", std::move(params), {});
}

bool BrowserPage::IsAlive() const
{
    const BrowserProcess& browser = BrowserProcess::Instance();
    return !m_session.empty() && browser.IsRunning() && browser.Generation() == m_generation;
}

bool BrowserPage::Call(const char* method, JsonValue params, JsonValue* result)
{
    return BrowserProcess::Instance().Call(method, std::move(params), m_session, result);
}

bool BrowserPage::Open()
{
    BrowserProcess& browser = BrowserProcess::Instance();
    JsonValue created;
    if (!browser.Call("Target.createTarget", JsonValue::MakeObject().Set("url", "about:blank"), {}, &created))
        return false;
    m_targetId = created["targetId"].AsString();
    m_generation = browser.Generation();
    JsonValue attached;
    if (!browser.Call("Target.attachToTarget", JsonValue::MakeObject().Set("targetId", m_targetId).Set("flatten", true), {},
                      &attached))
        return false;
    m_session = attached["sessionId"].AsString();

    // No script runs, every request is refused (frames of other sites included), and the page has no
    // background of its own.
    JsonValue frames;
    JsonValue transparent = JsonValue::MakeObject().Set("r", 0).Set("g", 0).Set("b", 0).Set("a", 0);
    JsonValue everything = JsonValue::MakeArray().Append(JsonValue::MakeObject().Set("urlPattern", "*"));
    const bool ready = Call("Emulation.setScriptExecutionDisabled", JsonValue::MakeObject().Set("value", true)) &&
                       Call("Fetch.enable", JsonValue::MakeObject().Set("patterns", std::move(everything))) &&
                       Call("Target.setAutoAttach", JsonValue::MakeObject()
                                                        .Set("autoAttach", true)
                                                        .Set("waitForDebuggerOnStart", true)
                                                        .Set("flatten", true)) &&
                       Call("Emulation.setDefaultBackgroundColorOverride",
                            JsonValue::MakeObject().Set("color", std::move(transparent))) &&
                       Call("Page.getFrameTree", JsonValue::MakeObject(), &frames);
    m_frameId = frames["frameTree"]["frame"]["id"].AsString();
    if (!ready || m_frameId.empty()) {
        m_session.clear();
        return false;
    }
    return true;
}

bool BrowserPage::Render(const PageContent& content, int width, int height, PagePicture& picture)
{
    if (!IsAlive())
        return false;
    const bool resized = width != m_width || height != m_height;
    if (resized) {
        JsonValue metrics = JsonValue::MakeObject();
        metrics.Set("width", width).Set("height", height).Set("deviceScaleFactor", 1).Set("mobile", false);
        if (!Call("Emulation.setDeviceMetricsOverride", std::move(metrics)))
            return false;
        m_width = width;
        m_height = height;
    }
    if (!m_hasContent || !(content == m_shown)) {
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
    JsonValue params = JsonValue::MakeObject().Set("frameId", m_frameId).Set("html", content.html);
    return Call("Page.setDocumentContent", std::move(params)) && ApplyBody(content, m_body);
}

bool BrowserPage::ApplyBody(const PageContent& content, RECT& body)
{
    body = {0, 0, 0, 0};
    JsonValue document, found;
    if (!Call("DOM.getDocument", JsonValue::MakeObject().Set("depth", 0), &document))
        return false;
    JsonValue query = JsonValue::MakeObject().Set("nodeId", document["root"]["nodeId"].AsInt()).Set("selector", "body");
    if (!Call("DOM.querySelector", std::move(query), &found))
        return false;
    const int node = found["nodeId"].AsInt();
    if (node == 0)
        return true;  // a page without a body
    for (const auto& [name, value] : content.bodyAttributes)
        if (!SetAttribute(node, name, value))
            return false;
    if (!content.bodyStyle.empty() && !SetAttribute(node, "style", OwnStyle(node) + content.bodyStyle))
        return false;
    JsonValue box;
    if (Call("DOM.getBoxModel", JsonValue::MakeObject().Set("nodeId", node), &box))
        body = BoundsOfQuad(box["model"]["border"]);
    return true;
}

bool BrowserPage::SetAttribute(int node, const std::string& name, const std::string& value)
{
    return Call("DOM.setAttributeValue", JsonValue::MakeObject().Set("nodeId", node).Set("name", name).Set("value", value));
}

std::string BrowserPage::OwnStyle(int node)
{
    JsonValue found;
    if (!Call("DOM.getAttributes", JsonValue::MakeObject().Set("nodeId", node), &found))
        return {};
    const JsonValue& pairs = found["attributes"];
    for (std::size_t i = 0; i + 1 < pairs.Size(); i += 2)
        if (pairs[i].AsString() == "style" && !pairs[i + 1].AsString().empty())
            return pairs[i + 1].AsString() + ";";
    return {};
}

bool BrowserPage::Capture(cairo_surface_t*& surface)
{
    JsonValue shot;
    JsonValue params = JsonValue::MakeObject().Set("format", "png").Set("fromSurface", true).Set("optimizeForSpeed", true);
    if (!Call("Page.captureScreenshot", std::move(params), &shot))
        return false;
    std::string bytes;
    if (!DecodeBase64(shot["data"].AsString(), bytes))
        return false;
    surface = DecodePng(bytes);
    return surface != nullptr;
}

}  // namespace html
