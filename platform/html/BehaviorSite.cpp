/*
 * Gives an attached behaviour its element and accepts its notification and repaint requests
 * without acting on them. One object answers for both the behaviour site and the paint site.
 */
#include "html/BehaviorSite.h"

namespace html {

BehaviorSite::BehaviorSite(IHTMLElement* element) : m_element(element) {}

HRESULT BehaviorSite::QueryInterface(REFIID iid, void** object)
{
    return AnswerQuery<IElementBehaviorSite, IHTMLPaintSite>(iid, object, IID_IElementBehaviorSite, IID_IHTMLPaintSite);
}

HRESULT BehaviorSite::GetElement(IHTMLElement** element)
{
    if (!element)
        return E_POINTER;
    *element = m_element;
    // After Disconnect the caller gets null and E_FAIL.
    if (!m_element)
        return E_FAIL;
    // The reference belongs to the caller.
    m_element->AddRef();
    return S_OK;
}

HRESULT BehaviorSite::RegisterNotification(LONG)
{
    return S_OK;
}

HRESULT BehaviorSite::InvalidatePainterInfo()
{
    return S_OK;
}

// Every rendering draws the whole page again, so an invalidation is only counted.
HRESULT BehaviorSite::InvalidateRect(RECT*)
{
    ++m_invalidations;
    return S_OK;
}

}  // namespace html
