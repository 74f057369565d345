// Copies the style settings that travel between the element and the Style page.
#pragma once

// Every setting that the Style page edits or passes on, member by member, in either direction.
template <class From, class To>
void CopyStyleSettings(const From& from, To& to)
{
    // Both types need members with the same names; one that is missing in either stops the
    // template from compiling. A new setting therefore needs a member on both sides and a line
    // here.
    to.m_TitleStyle = from.m_TitleStyle;
    to.m_DescriptionStyle = from.m_DescriptionStyle;
    to.m_DateStyle = from.m_DateStyle;
    to.m_ButtonStyle = from.m_ButtonStyle;
    // The assignments are independent of each other, so their order does not matter. When the
    // target is the page, they must run before BuildPropertyStore first reads the members into
    // cells.
    to.m_RulerColor = from.m_RulerColor;
    to.m_RulerWidth = from.m_RulerWidth;
    to.m_PanelBackground = from.m_PanelBackground;
    to.m_PanelBorderColor = from.m_PanelBorderColor;
    to.m_PanelBorderRadius = from.m_PanelBorderRadius;
    to.m_TextAlign = from.m_TextAlign;
    to.m_PanelPadding = from.m_PanelPadding;
    to.m_BadgeColor = from.m_BadgeColor;
    to.m_BadgeBackground = from.m_BadgeBackground;
    to.m_BadgeBorderColor = from.m_BadgeBorderColor;
    to.m_BadgeBorderWidth = from.m_BadgeBorderWidth;
    to.m_BadgeSize = from.m_BadgeSize;
    to.m_IconSize = from.m_IconSize;
    to.m_RulerMargin = from.m_RulerMargin;
    to.m_TitleMargin = from.m_TitleMargin;
    to.m_DescriptionMargin = from.m_DescriptionMargin;
    to.m_DateMargin = from.m_DateMargin;
    to.m_ButtonMargin = from.m_ButtonMargin;
    to.m_ButtonBackground = from.m_ButtonBackground;
    to.m_ButtonBorderRadius = from.m_ButtonBorderRadius;
    to.m_ButtonPaddingH = from.m_ButtonPaddingH;
    to.m_ButtonPaddingV = from.m_ButtonPaddingV;
    to.m_LinkTarget = from.m_LinkTarget;
    to.m_Breakpoint = from.m_Breakpoint;
    // No grid item changes this member, so a copy into the page and back returns it as it came.
    to.m_Layout = from.m_Layout;
    to.m_ShadowColor = from.m_ShadowColor;
    to.m_ShadowOffsetX = from.m_ShadowOffsetX;
    to.m_ShadowOffsetY = from.m_ShadowOffsetY;
    to.m_ShadowBlur = from.m_ShadowBlur;
    to.m_ShadowAlpha = from.m_ShadowAlpha;
    // Like m_Layout, carried through the page without being edited.
    to.m_MonetarySymbol = from.m_MonetarySymbol;
}
