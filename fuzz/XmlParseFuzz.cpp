// Any UTF-16 text parses into some tree, which can be walked and freed.
#include "element/CXmlDocument.h"
#include "tests/element/XmlTreeCount.h"

#include <string>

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
