/*
 * Keeps the attributes, scroll setting, background colour and behaviours of a document's body and
 * answers for them through COM interfaces. The values live in one BodyState, which is also passed
 * to the style objects handed out. Attaching a behaviour creates a site, asks the caller's factory
 * for the behaviour, initialises it and files it under a cookie; removal by that cookie, or the
 * end of the body, undoes this. Scroll, colour and behaviour changes raise the state's version,
 * which the document compares to tell whether its picture is still current.
 */
#include "html/HtmlBodyElement.h"

#include "html/BehaviorSite.h"
#include "html/HtmlStyle.h"

#include <algorithm>
#include <cctype>

namespace html {

namespace {

std::string LowerCase(std::string text)
{
    // The lambda takes unsigned char because std::tolower is undefined for most negative values,
    // which UTF-8 bytes above 127 become where char is signed.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
    return text;
}

}  // namespace

HtmlBodyElement::HtmlBodyElement() : m_state(std::make_shared<BodyState>()) {}

HtmlBodyElement::~HtmlBodyElement()
{
    // Behaviours still attached when the body goes are detached first.
    for (AttachedBehavior& attached : m_behaviors)
        Detach(attached);
}

HRESULT HtmlBodyElement::QueryInterface(REFIID iid, void** object)
{
    return AnswerQuery<IHTMLElement, IHTMLElement2, IHTMLBodyElement>(iid, object, IID_IHTMLElement, IID_IHTMLElement2,
                                                                      IID_IHTMLBodyElement);
}

HRESULT HtmlBodyElement::setAttribute(BSTR name, VARIANT value, LONG)
{
    const std::string key = LowerCase(Utf8Of(name));
    if (key.empty())
        return E_INVALIDARG;
    m_state->Set(m_state->attributes, key, VariantText(value));
    return S_OK;
}

HRESULT HtmlBodyElement::getAttribute(BSTR name, LONG, VARIANT* value)
{
    if (!value)
        return E_POINTER;
    VariantInit(value);
    const std::string* current = BodyState::Find(m_state->attributes, LowerCase(Utf8Of(name)));
    if (!current) {
        value->vt = VT_NULL;
        return S_OK;
    }
    value->bstrVal = NewBstr(*current);
    value->vt = VT_BSTR;
    return S_OK;
}

HRESULT HtmlBodyElement::get_style(IHTMLStyle** style)
{
    if (!style)
        return E_POINTER;
    *style = new HtmlStyle(m_state);
    return S_OK;
}

HRESULT HtmlBodyElement::get_tagName(BSTR* name)
{
    if (!name)
        return E_POINTER;
    *name = SysAllocString(u"BODY");
    return S_OK;
}

HRESULT HtmlBodyElement::addBehavior(BSTR url, VARIANT* factoryVariant, LONG* cookie)
{
    if (!factoryVariant || !cookie)
        return E_POINTER;
    *cookie = 0;
    if (factoryVariant->vt != VT_UNKNOWN || !factoryVariant->punkVal)
        return E_INVALIDARG;
    ComPtr<IElementBehaviorFactory> factory;
    if (FAILED(factoryVariant->punkVal->QueryInterface(IID_IElementBehaviorFactory, factory.ReceiveVoid())) ||
        !factory) {
        factory.Detach();  // a failed query leaves nothing to release
        return E_NOINTERFACE;
    }

    // The site must exist before the factory is asked, since FindBehavior receives it; if no
    // behaviour is found, this local entry gives up its reference on return.
    AttachedBehavior attached{0, nullptr, nullptr, ComPtr<BehaviorSite>::Adopt(new BehaviorSite(this))};
    IElementBehavior* found = nullptr;
    const HRESULT hr = factory->FindBehavior(nullptr, url, attached.site.Get(), &found);
    if (FAILED(hr) || !found)
        return FAILED(hr) ? hr : E_FAIL;
    // The factory's answer is not counted as a reference of ours: the body takes its own.
    found->AddRef();
    attached.behavior = ComPtr<IElementBehavior>::Adopt(found);
    attached.behavior->Init(attached.site.Get());
    attached.painter = attached.behavior.Query<IHTMLPainter>(IID_IHTMLPainter);
    // Cookies count up from 1, so the 0 stored at the start is left as the answer of a failed
    // call.
    attached.cookie = m_nextCookie;
    m_behaviors.push_back(std::move(attached));
    *cookie = m_nextCookie++;
    ++m_state->version;
    return S_OK;
}

HRESULT HtmlBodyElement::removeBehavior(LONG cookie, VARIANT_BOOL* result)
{
    const auto found = std::find_if(m_behaviors.begin(), m_behaviors.end(),
                                    [cookie](const AttachedBehavior& attached) { return attached.cookie == cookie; });
    if (result)
        *result = found != m_behaviors.end() ? VARIANT_TRUE : VARIANT_FALSE;
    // An unknown cookie is no error: the call succeeds and only the result says that nothing was
    // removed.
    if (found == m_behaviors.end())
        return S_OK;
    // Moved out of the list before the behaviour is told to detach, so that a call back into the
    // body no longer finds this entry.
    AttachedBehavior attached = std::move(*found);
    m_behaviors.erase(found);
    ++m_state->version;
    Detach(attached);
    return S_OK;
}

// The behaviour hears of the detachment while its site is still connected. The site is
// disconnected explicitly because a behaviour may keep its own reference to it for longer.
void HtmlBodyElement::Detach(AttachedBehavior& attached)
{
    attached.behavior->Detach();
    attached.painter.Reset();
    attached.behavior.Reset();
    attached.site->Disconnect();
    attached.site.Reset();
}

HRESULT HtmlBodyElement::put_scroll(BSTR value)
{
    // Stored in lower case without a check of the word: "NO" reads back as "no".
    m_state->scroll = LowerCase(Utf8Of(value));
    ++m_state->version;
    return S_OK;
}

HRESULT HtmlBodyElement::get_scroll(BSTR* value)
{
    if (!value)
        return E_POINTER;
    *value = NewBstr(m_state->scroll.empty() ? "yes" : m_state->scroll);
    return S_OK;
}

HRESULT HtmlBodyElement::put_bgColor(VARIANT value)
{
    if (value.vt != VT_BSTR && value.vt != VT_I4)
        return E_INVALIDARG;
    m_state->bgColor = VariantText(value);
    ++m_state->version;
    return S_OK;
}

HRESULT HtmlBodyElement::get_bgColor(VARIANT* value)
{
    if (!value)
        return E_POINTER;
    VariantInit(value);
    // The colour comes back as text even when it was set as VT_I4.
    value->bstrVal = NewBstr(m_state->bgColor);
    value->vt = VT_BSTR;
    return S_OK;
}

}  // namespace html
