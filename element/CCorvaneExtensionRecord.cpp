// The element's archive record: item order and loading that changes the element only on success.
#include "element/CCorvaneExtension.h"

#include "base/CArchive.h"

#include <tuple>
#include <type_traits>
#include <utility>

namespace {

constexpr int elementRecordVersion = 100;

// Items 2 to 37 of the record, in record order, for the element or for scratch values.
template <class Fields>
auto RecordItems(Fields& f)
{
    return std::tie(f.m_ID, f.m_Layout, f.m_RulerColor, f.m_RulerWidth, f.m_PanelBackground, f.m_PanelBorderColor,
                    f.m_PanelBorderRadius, f.m_BadgeColor, f.m_BadgeBackground, f.m_BadgeBorderColor,
                    f.m_BadgeBorderWidth, f.m_BadgeSize, f.m_IconSize, f.m_PanelPadding, f.m_ButtonPaddingH,
                    f.m_ButtonPaddingV, f.m_RulerMargin, f.m_TitleMargin, f.m_DescriptionMargin, f.m_DateMargin,
                    f.m_ButtonMargin, f.m_Panels, f.m_MonetarySymbol, f.m_LinkTarget, f.m_Breakpoint,
                    f.m_ButtonBackground, f.m_ButtonBorderRadius, f.m_DescriptionStyle, f.m_ButtonStyle, f.m_TitleStyle,
                    f.m_DateStyle, f.m_ShadowColor, f.m_ShadowOffsetX, f.m_ShadowOffsetY, f.m_ShadowBlur,
                    f.m_ShadowAlpha);
}

using RecordReferences = decltype(RecordItems(std::declval<CCorvaneExtension&>()));

// The same items held by value: a whole record is read into these before the element changes.
template <class>
struct ValuesOf;
template <class... Items>
struct ValuesOf<std::tuple<Items&...>> {
    using type = std::tuple<Items...>;
};
using RecordValues = ValuesOf<RecordReferences>::type;

// Integers and strings go through the archive's operators; panels and styles write their records.
template <class Item>
void Exchange(CArchive& archive, bool storing, Item& item)
{
    if constexpr (std::is_base_of_v<CObject, Item>) {
        item.Serialize(archive);
    } else if (storing) {
        archive << item;
    } else {
        archive >> item;
    }
}

template <class Item>
void MoveInto(Item& target, Item& value) noexcept
{
    target = std::move(value);
}
void MoveInto(CProductArray& target, CProductArray& value) noexcept
{
    SwapPanels(target, value);
}

// Moves every value into the element; nothing here can fail half-way.
template <class... Items, std::size_t... I>
void Commit(std::tuple<Items&...> target, std::tuple<Items...>& values, std::index_sequence<I...>)
{
    (MoveInto(std::get<I>(target), std::get<I>(values)), ...);
}

}  // namespace

void CCorvaneExtension::Serialize(CArchive& archive)
{
    const bool storing = archive.IsStoring();
    if (storing) {
        int version = elementRecordVersion;
        archive << version;
        std::apply([&](auto&... item) { (Exchange(archive, storing, item), ...); }, RecordItems(*this));
        return;
    }
    int version = 0;
    archive >> version;  // any version reads the same way
    RecordValues values;
    std::apply([&](auto&... item) { (Exchange(archive, storing, item), ...); }, values);
    Commit(RecordItems(*this), values, std::make_index_sequence<std::tuple_size_v<RecordValues>>());
    m_Preview.LoadHtml(GetInlineFrameHTML());
}
