// What the host asks for when it publishes: resource files, fonts and publishing folders.
#include "element/CCorvaneExtension.h"
#include "element/Utilities.h"

#include "base/WinPath.h"

void CCorvaneExtension::IncludeResource(CStringArray& list)
{
    AddUniqueString(list, u"jquery-1.11.1.min.js");
    for (INT_PTR i = 0; i < m_Panels.GetSize(); ++i) {
        if (!m_Panels[i].m_Icon.IsEmpty()) {
            AddUniqueString(list, u"fontawesome-webfont.ttf");
            return;
        }
    }
}

void CCorvaneExtension::IncludeFonts(CStringArray& list)
{
    AddUniqueString(list, m_TitleStyle.m_FontFamily);
    AddUniqueString(list, m_ButtonStyle.m_FontFamily);
    AddUniqueString(list, m_DateStyle.m_FontFamily);
    // The style sheet names the description's family too, so the page needs it as well.
    AddUniqueString(list, m_DescriptionStyle.m_FontFamily);
}

void CCorvaneExtension::SetPublishFolders(CStringArray& table)
{
    m_PublishFolders.RemoveAll();
    for (INT_PTR i = 0; i < table.GetSize(); ++i) {
        m_PublishFolders.Add(table[i]);
    }
}

CString CCorvaneExtension::GetPublishSubFolder(LPCWSTR fileName)
{
    CString folder;
    WCHAR extension[_MAX_EXT] = {};
    _wsplitpath(fileName, nullptr, nullptr, nullptr, extension);
    CString key(extension);
    if (key.IsEmpty()) {
        return folder;
    }
    key.MakeLower();
    key.Remove(u'.');
    // Every entry is lower-cased in place; the last entry that names the key wins.
    for (INT_PTR i = 0; i < m_PublishFolders.GetSize(); ++i) {
        CString& entry = m_PublishFolders.ElementAt(i);
        entry.MakeLower();
        if (ExtractField(entry, 0, u'|') == key) {
            folder = ExtractField(entry, 1, u'|');
        }
    }
    return folder;
}

CString CCorvaneExtension::PrepareImagesFolder(LPCWSTR rootFolder, LPCWSTR fileName)
{
    CString folder = GetPublishSubFolder(fileName);
    CreateFolderPath(CString(rootFolder) + folder);
    if (!folder.IsEmpty()) {
        folder += u'\\';
    }
    return folder;
}
