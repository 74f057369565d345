// Routines that add one value of each kind at the end of a category of a property store.
// Each creates the value, has it create and fill its initial cell, makes the current cell a
// copy of it, sets the description and inserts the value.
#pragma once

#include "base/CString.h"
#include "base/Types.h"
#include "grid/CExtPropertyValue.h"

#include <memory>

// A tick box, ticked when bValue is nonzero.
void AddBoolProperty(CExtPropertyItem* pCategory, LPCWSTR strName, LPCWSTR strDescription, BOOL bValue);
// A colour shown as its components with the list separator; "More colors..." opens the colour
// dialog; with bAutomatic an "Automatic" button that chooses automaticColor.
void AddColorProperty(CExtPropertyItem* pCategory, LPCWSTR strName, LPCWSTR strDescription, COLORREF color,
                      BOOL bAutomatic, COLORREF automaticColor);
// A spin-button integer from nMin to nMax.
void AddRangeProperty(CExtPropertyItem* pCategory, LPCWSTR strName, LPCWSTR strDescription, int nValue, int nMin,
                      int nMax);
// A list of the "|"-separated options with the option equal to strCurrent (without regard to
// case) selected, else strCurrent as typed text.
void AddTextComboProperty(CExtPropertyItem* pCategory, LPCWSTR strName, LPCWSTR strDescription, LPCWSTR strOptions,
                          LPCWSTR strCurrent);
// A pick list of the "|"-separated options with the option at nCurrent selected (none outside
// the list) and first-letter selection.
void AddIndexComboProperty(CExtPropertyItem* pCategory, LPCWSTR strName, LPCWSTR strDescription, LPCWSTR strOptions,
                           int nCurrent);

// The steps the routines share: a value named strName whose initial cell of class pCellClass
// (a TCell) is filled by fill, then copied to the current cell, described and inserted.
template <class TCell, class Fill>
void AddPropertyValue(CExtPropertyItem* pCategory, LPCWSTR strName, LPCWSTR strDescription, CRuntimeClass* pCellClass,
                      Fill fill)
{
    auto value = std::make_unique<CExtPropertyValue>(strName);
    fill(*static_cast<TCell*>(value->CreateInitialCell(pCellClass)));
    value->CopyInitialToCurrent();
    value->SetDescription(strDescription);
    pCategory->InsertChild(value.get(), -1);
    value.release();
}
