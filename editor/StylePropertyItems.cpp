/*
 * Builds the property values of a grid category, one routine for each kind of cell. Each routine
 * hands AddPropertyValue a lambda that fills the initial cell; the template then copies that cell
 * to the current one and inserts the value. Whatever a lambda sets therefore holds both for the
 * value shown and for the one a reset returns to. The lambdas run before the routine returns, so
 * they can capture its arguments by reference.
 */
#include "editor/StylePropertyItems.h"

#include "editor/CExtGridCellUpDownRange.h"

#include "grid/CExtGridCellBool.h"
#include "grid/CExtGridCellColor.h"
#include "grid/CExtGridCellComboBox.h"

namespace {

// Appends the pieces of the "|"-separated options to the cell's list, in order.
void AddOptions(CExtGridCellComboBox& cell, LPCWSTR strOptions)
{
    const CString options(strOptions);
    int start = 0;
    // For "left|center|right" the bars are at 4 and 11, which gives Mid(0, 4), Mid(5, 6) and,
    // after the loop, the rest from 12.
    for (int bar = options.Find(u'|'); bar >= 0; bar = options.Find(u'|', start)) {
        cell.AddString(options.Mid(start, bar - start), 0);
        start = bar + 1;
    }
    // The last piece has no bar after it. A string without a bar is added whole as a single
    // option.
    cell.AddString(options.Mid(start), 0);
}

}  // namespace

void AddBoolProperty(CExtPropertyItem* pCategory, LPCWSTR strName, LPCWSTR strDescription, BOOL bValue)
{
    AddPropertyValue<CExtGridCellBool>(pCategory, strName, strDescription, RUNTIME_CLASS(CExtGridCellBool),
                                       [&](CExtGridCellBool& cell) { cell.SetCheck(bValue != FALSE); });
}

void AddColorProperty(CExtPropertyItem* pCategory, LPCWSTR strName, LPCWSTR strDescription, COLORREF color,
                      BOOL bAutomatic, COLORREF automaticColor)
{
    AddPropertyValue<CExtGridCellColor>(
        pCategory, strName, strDescription, RUNTIME_CLASS(CExtGridCellColor), [&](CExtGridCellColor& cell) {
            cell.SetColor(color);
            cell.SetTextMode(CExtGridCellColor::TextModeRGB);
            cell.SetCustomColorText(u"More colors...");
            cell.SetDefaultColorButton(bAutomatic != FALSE, u"Automatic", automaticColor);
        });
}

void AddRangeProperty(CExtPropertyItem* pCategory, LPCWSTR strName, LPCWSTR strDescription, int nValue, int nMin,
                      int nMax)
{
    AddPropertyValue<CExtGridCellUpDownRange>(
        pCategory, strName, strDescription, RUNTIME_CLASS(CExtGridCellUpDownRange), [&](CExtGridCellUpDownRange& cell) {
            VARIANT value;
            VariantInit(&value);
            // VT_I4 gives the cell a 32-bit integer, the type that IntegerOf in the Style page
            // reads back. Such a variant owns no memory, so it needs no clearing.
            value.vt = VT_I4;
            value.lVal = nValue;
            cell.SetVariant(value);
            cell.m_Min = nMin;
            cell.m_Max = nMax;
        });
}

void AddTextComboProperty(CExtPropertyItem* pCategory, LPCWSTR strName, LPCWSTR strDescription, LPCWSTR strOptions,
                          LPCWSTR strCurrent)
{
    AddPropertyValue<CExtGridCellComboBox>(pCategory, strName, strDescription, RUNTIME_CLASS(CExtGridCellComboBox),
                                           [&](CExtGridCellComboBox& cell) {
                                               AddOptions(cell, strOptions);
                                               // A negative result means that no option matched.
                                               if (cell.SelectString(strCurrent) < 0) {
                                                   cell.SetText(strCurrent);
                                               }
                                           });
}

void AddIndexComboProperty(CExtPropertyItem* pCategory, LPCWSTR strName, LPCWSTR strDescription, LPCWSTR strOptions,
                           int nCurrent)
{
    AddPropertyValue<CExtGridCellComboBox>(pCategory, strName, strDescription, RUNTIME_CLASS(CExtGridCellComboBox),
                                           [&](CExtGridCellComboBox& cell) {
                                               AddOptions(cell, strOptions);
                                               // The index counts the options from 0 in the order
                                               // of the string, so it can be selected only after
                                               // AddOptions has filled the list.
                                               cell.SetCurSel(nCurrent);
                                               cell.EnableFirstLetterSelection(true);
                                           });
}
