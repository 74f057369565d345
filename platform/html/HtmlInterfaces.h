// The HTML document object model interfaces the engine offers (only the members it implements).
#pragma once

#include "com/OleAuto.h"

inline constexpr CLSID CLSID_HTMLDocument = {
    0x25336920, 0x03F9, 0x11CF, {0x8F, 0xD0, 0x00, 0xAA, 0x00, 0x68, 0x6F, 0x13}};
inline constexpr IID IID_IHTMLDocument2 = {
    0x332C4425, 0x26CB, 0x11D0, {0xB4, 0x83, 0x00, 0xC0, 0x4F, 0xD9, 0x01, 0x19}};
inline constexpr IID IID_IHTMLElement = {0x3050F1FF, 0x98B5, 0x11CF, {0xBB, 0x82, 0x00, 0xAA, 0x00, 0xBD, 0xCE, 0x0B}};
inline constexpr IID IID_IHTMLElement2 = {0x3050F434, 0x98B5, 0x11CF, {0xBB, 0x82, 0x00, 0xAA, 0x00, 0xBD, 0xCE, 0x0B}};
inline constexpr IID IID_IHTMLBodyElement = {
    0x3050F1D8, 0x98B5, 0x11CF, {0xBB, 0x82, 0x00, 0xAA, 0x00, 0xBD, 0xCE, 0x0B}};
inline constexpr IID IID_IHTMLStyle = {0x3050F25E, 0x98B5, 0x11CF, {0xBB, 0x82, 0x00, 0xAA, 0x00, 0xBD, 0xCE, 0x0B}};
inline constexpr IID IID_IHTMLStyle3 = {0x3050F656, 0x98B5, 0x11CF, {0xBB, 0x82, 0x00, 0xAA, 0x00, 0xBD, 0xCE, 0x0B}};

struct IHTMLStyle : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE put_borderStyle(BSTR value) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_borderStyle(BSTR* value) = 0;
    COM_INTERFACE_DESTRUCTOR(IHTMLStyle)
};

struct IHTMLStyle3 : IUnknown {
    // A number (VT_R4, VT_R8, VT_I4) or a text such as "80%".
    virtual HRESULT STDMETHODCALLTYPE put_zoom(VARIANT value) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_zoom(VARIANT* value) = 0;
    COM_INTERFACE_DESTRUCTOR(IHTMLStyle3)
};

struct IHTMLElement : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE setAttribute(BSTR name, VARIANT value, LONG flags) = 0;
    // The attribute's value, or VT_NULL when it is not set.
    virtual HRESULT STDMETHODCALLTYPE getAttribute(BSTR name, LONG flags, VARIANT* value) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_style(IHTMLStyle** style) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_tagName(BSTR* name) = 0;
    COM_INTERFACE_DESTRUCTOR(IHTMLElement)
};

struct IHTMLElement2 : IUnknown {
    // Attaches a behaviour; the variant holds (VT_UNKNOWN) the behaviour factory.
    virtual HRESULT STDMETHODCALLTYPE addBehavior(BSTR url, VARIANT* factory, LONG* cookie) = 0;
    virtual HRESULT STDMETHODCALLTYPE removeBehavior(LONG cookie, VARIANT_BOOL* result) = 0;
    COM_INTERFACE_DESTRUCTOR(IHTMLElement2)
};

struct IHTMLBodyElement : IUnknown {
    // "yes", "no" or "auto".
    virtual HRESULT STDMETHODCALLTYPE put_scroll(BSTR value) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_scroll(BSTR* value) = 0;
    // A colour name or "#RRGGBB" as VT_BSTR.
    virtual HRESULT STDMETHODCALLTYPE put_bgColor(VARIANT value) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_bgColor(VARIANT* value) = 0;
    COM_INTERFACE_DESTRUCTOR(IHTMLBodyElement)
};

struct IHTMLDocument2 : IUnknown {
    // Appends the strings of a VT_VARIANT array (VT_BSTR elements) to the document's text.
    virtual HRESULT STDMETHODCALLTYPE write(SAFEARRAY* strings) = 0;
    // Ends writing: the text is parsed and the body becomes available.
    virtual HRESULT STDMETHODCALLTYPE close() = 0;
    virtual HRESULT STDMETHODCALLTYPE get_body(IHTMLElement** body) = 0;
    COM_INTERFACE_DESTRUCTOR(IHTMLDocument2)
};
