/*
 * Exposes two body style properties, border style and zoom, over COM. Both setters write text into
 * the style list of the shared BodyState. Zoom is also kept there as a VARIANT, so its getter
 * returns the stored variant, while the border style getter reads the text back.
 */
#include "html/HtmlStyle.h"

#include "html/BodyState.h"

namespace html {

HtmlStyle::HtmlStyle(std::shared_ptr<BodyState> state) : m_state(std::move(state)) {}

HRESULT HtmlStyle::QueryInterface(REFIID iid, void** object)
{
    return AnswerQuery<IHTMLStyle, IHTMLStyle3>(iid, object, IID_IHTMLStyle, IID_IHTMLStyle3);
}

HRESULT HtmlStyle::put_borderStyle(BSTR value)
{
    m_state->Set(m_state->style, "border-style", Utf8Of(value));
    return S_OK;
}

HRESULT HtmlStyle::get_borderStyle(BSTR* value)
{
    if (!value)
        return E_POINTER;
    // A property that was never set gives a null BSTR with S_OK.
    const std::string* current = BodyState::Find(m_state->style, "border-style");
    *value = current ? NewBstr(*current) : nullptr;
    return S_OK;
}

HRESULT HtmlStyle::put_zoom(VARIANT value)
{
    const std::string text = VariantText(value);
    if (text.empty())
        return E_INVALIDARG;
    // Copying before the style text is written means a failed copy leaves the text unchanged.
    const HRESULT hr = VariantCopy(&m_state->zoom, &value);
    if (FAILED(hr))
        return hr;
    m_state->Set(m_state->style, "zoom", text);
    return S_OK;
}

HRESULT HtmlStyle::get_zoom(VARIANT* value)
{
    if (!value)
        return E_POINTER;
    // VariantCopy clears its destination first, so the caller's possibly uninitialised variant
    // needs a valid type beforehand.
    VariantInit(value);
    return VariantCopy(value, &m_state->zoom);
}

}  // namespace html
