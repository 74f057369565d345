#include "host/Publisher.h"

#include "element/CCorvaneExtension.h"
#include "host/FileIo.h"
#include "host/HostError.h"
#include "host/HostFolder.h"

#include "base/CStringArray.h"

#include <filesystem>
#include <iostream>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// Where the host keeps the files it can publish, and where the page links its icon style sheet.
constexpr const char* resourceFolder = "site-resources";
constexpr const char* iconStyleSheet = "fontawesome/font-awesome.min.css";

// Published sub-folder by file type; the icon style sheet expects its fonts in ../fonts.
std::string PublishedPath(const std::string& name)
{
    std::string extension = fs::path(name).extension().string();
    if (extension == ".js") {
        return "js/" + name;
    }
    if (extension == ".ttf" || extension == ".woff" || extension == ".woff2") {
        return "fonts/" + name;
    }
    return name;
}

void CreateFolder(const fs::path& folder)
{
    std::error_code error;
    fs::create_directories(folder, error);
    if (error) {
        throw HostError(HostError::output, folder.string() + ": cannot create folder: " + error.message());
    }
}

// Copies source to folder/relative; false when the host does not have the source.
bool CopyResource(const fs::path& source, const fs::path& folder, const std::string& relative)
{
    if (!fs::is_regular_file(source)) {
        return false;
    }
    fs::path target = folder / relative;
    CreateFolder(target.parent_path());
    std::vector<unsigned char> bytes = ReadWholeFile(source.string());
    WriteFileAtomically(target.string(), bytes.data(), bytes.size());
    return true;
}

std::string WithId(const CString& text, const std::string& id)
{
    CString copy = text;
    copy.Replace(u"$ID$", CString::FromUtf8(id));
    return copy.ToUtf8();
}

std::string PageText(CCorvaneExtension& element, const std::string& id, const std::string& scripts)
{
    return "<!doctype html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n"
           "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
           "<title>" + id + "</title>\n"
           "<link rel=\"stylesheet\" href=\"" + std::string(iconStyleSheet) + "\">\n"
           // The element stands at the page's top-left corner, as in the designer's preview.
           "<style>\nhtml, body { margin: 0; padding: 0; }\n</style>\n"
           "<style>\n" + WithId(element.GetCSS(), id) + "</style>\n"
           "</head>\n<body>\n" + WithId(element.GetHtml(u""), id) + scripts + "</body>\n</html>\n";
}

}  // namespace

int PublishPage(CCorvaneExtension& element, const std::string& folder, const std::string& id)
{
    fs::path out(folder);
    fs::path host(HostFolder());
    CreateFolder(out);

    if (!CopyResource(host / iconStyleSheet, out, iconStyleSheet)) {
        std::cerr << "warning: the host has no " << iconStyleSheet << "; icons will not show\n";
    }
    CStringArray resources;
    element.IncludeResource(resources);
    std::string scripts;
    for (INT_PTR i = 0; i < resources.GetSize(); ++i) {
        // Only the bare file name counts, so that a name can never point outside the folders.
        std::string name = fs::path(resources[i].ToUtf8()).filename().string();
        std::string relative = PublishedPath(name);
        if (!CopyResource(host / resourceFolder / name, out, relative)) {
            std::cerr << "warning: resource " << name << " is not available to the host; not published\n";
        } else if (fs::path(name).extension() == ".js") {
            scripts += "<script src=\"" + relative + "\"></script>\n";
        }
    }
    WriteFileAtomically((out / "index.html").string(), PageText(element, id, scripts));
    return 0;
}
