// A publishing table and a file name from the input: the lookup never fails.
#include "element/CCorvaneExtension.h"

#include "base/CStringArray.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static CCorvaneExtension element;
    // Latin-1 text; lines are table entries, the last line is the file name.
    CString text;
    for (std::size_t i = 0; i < size; ++i) {
        text += static_cast<WCHAR>(data[i]);
    }
    CStringArray table;
    int start = 0;
    for (int end = text.Find(u'\n'); end >= 0; end = text.Find(u'\n', start)) {
        table.Add(text.Mid(start, end - start));
        start = end + 1;
    }
    element.SetPublishFolders(table);
    element.GetPublishSubFolder(text.Mid(start));
    return 0;
}
