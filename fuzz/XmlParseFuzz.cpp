// Any UTF-16 text parses into some tree, which can be walked and freed.
#include "element/CXmlDocument.h"

#include <string>

namespace {

int CountElements(CXmlDocument& document, CXmlElement* element)
{
    int count = 1;
    for (CXmlElement* child = document.GetFirstChild(element); child != nullptr;
         child = document.GetNextChild(element)) {
        count += CountElements(document, child);
    }
    return count;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::u16string text;
    for (std::size_t i = 0; i + 1 < size; i += 2) {
        text.push_back(static_cast<char16_t>(data[i] | (data[i + 1] << 8)));
    }
    CXmlDocument document;
    document.Parse(text.c_str());
    if (text.size() < 4096) {
        CountElements(document, &document.m_Root);
    }
    return 0;
}
