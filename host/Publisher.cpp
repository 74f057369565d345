#include "host/Publisher.h"

#include "element/CCorvaneExtension.h"
#include "host/FileIo.h"
#include "host/HostError.h"
#include "host/HostFolder.h"

#include "base/CStringArray.h"

#include <algorithm>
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

// The folders and files of one publish: files are staged and moved into place together at the
// end; what was made is removed again when the publish fails.
class PublishRun {
public:
    PublishRun() = default;
    PublishRun(const PublishRun&) = delete;
    PublishRun& operator=(const PublishRun&) = delete;
    ~PublishRun()
    {
        if (m_done) {
            return;
        }
        for (auto file = m_files.rbegin(); file != m_files.rend(); ++file) {
            file->Undo();
        }
        m_files.clear();
        for (auto folder = m_folders.rbegin(); folder != m_folders.rend(); ++folder) {
            std::error_code ignored;
            fs::remove(*folder, ignored);  // only when empty
        }
    }

    // Creates folder and the missing folders above it.
    void CreateFolder(const fs::path& folder)
    {
        if (folder.empty() || fs::is_directory(folder)) {
            return;
        }
        if (fs::exists(fs::symlink_status(folder))) {
            throw HostError(HostError::output, folder.string() + ": cannot create folder: not a folder there");
        }
        CreateFolder(folder.parent_path());
        std::error_code error;
        fs::create_directory(folder, error);
        if (error) {
            throw HostError(HostError::output, folder.string() + ": cannot create folder: " + error.message());
        }
        m_folders.push_back(folder);
    }

    void Write(const fs::path& path, const void* data, std::size_t size)
    {
        CreateFolder(path.parent_path());
        m_files.emplace_back(path.string(), data, size);
    }

    void Commit()
    {
        for (StagedFile& file : m_files) {
            file.Commit();
        }
        m_done = true;
    }

private:
    std::vector<fs::path> m_folders;
    std::vector<StagedFile> m_files;
    bool m_done = false;
};

// Stages source as folder/relative; false when the host does not have the source.
bool CopyResource(PublishRun& run, const fs::path& source, const fs::path& folder, const std::string& relative)
{
    if (!fs::is_regular_file(source)) {
        return false;
    }
    std::vector<unsigned char> bytes = ReadWholeFile(source.string(), RecordFileLimit());
    run.Write(folder / relative, bytes.data(), bytes.size());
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
           "<title>" +
           id +
           "</title>\n"
           "<link rel=\"stylesheet\" href=\"" +
           std::string(iconStyleSheet) +
           "\">\n"
           // The element stands at the page's top-left corner, as in the designer's preview.
           "<style>\nhtml, body { margin: 0; padding: 0; }\n</style>\n"
           "<style>\n" +
           WithId(element.GetCSS(), id) +
           "</style>\n"
           "</head>\n<body>\n" +
           WithId(element.GetHtml(u""), id) + scripts + "</body>\n</html>\n";
}

}  // namespace

bool IsPlainIdentifier(const std::string& id)
{
    auto isAsciiLetter = [](char ch) { return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z'); };
    auto isDigit = [](char ch) { return ch >= '0' && ch <= '9'; };
    if (id.empty() || isDigit(id[0]) || (id[0] == '-' && (id.size() == 1 || isDigit(id[1])))) {
        return false;
    }
    return std::all_of(id.begin(), id.end(),
                       [&](char ch) { return isAsciiLetter(ch) || isDigit(ch) || ch == '-' || ch == '_'; });
}

int PublishPage(CCorvaneExtension& element, const std::string& folder, const std::string& id)
{
    fs::path out(folder);
    fs::path host(HostFolder());
    PublishRun run;
    run.CreateFolder(out);

    if (!CopyResource(run, host / iconStyleSheet, out, iconStyleSheet)) {
        std::cerr << "warning: the host has no " << iconStyleSheet << "; icons will not show\n";
    }
    CStringArray resources;
    element.IncludeResource(resources);
    std::string scripts;
    for (INT_PTR i = 0; i < resources.GetSize(); ++i) {
        // Only the bare file name counts, so that a name can never point outside the folders.
        std::string name = fs::path(resources[i].ToUtf8()).filename().string();
        std::string relative = PublishedPath(name);
        if (!CopyResource(run, host / resourceFolder / name, out, relative)) {
            std::cerr << "warning: resource " << name << " is not available to the host; not published\n";
        } else if (fs::path(name).extension() == ".js") {
            scripts += "<script src=\"" + relative + "\"></script>\n";
        }
    }
    const std::string page = PageText(element, id, scripts);
    run.Write(out / "index.html", page.data(), page.size());
    run.Commit();
    return 0;
}
