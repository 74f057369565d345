/*
 * Runs programs in child processes for the tests and reads back the files and pixels they leave.
 * SetUp makes a folder for the test and TearDown removes it; Host hands its arguments to Run,
 * which sends the child's two output streams to files in that folder, waits for the child and
 * returns both texts with the exit status. Pictures are loaded as bitmaps and sampled through a
 * memory device context. SetUp must have run before Run or Host, since both write into the folder.
 */
#include "host/HostTestSupport.h"

#include "base/CString.h"
#include "gdi/AfxGdi.h"

#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

// Finds the folder from the running test program itself, so the tests work from whatever directory
// they are started in.
fs::path BinaryFolder()
{
    return fs::canonical("/proc/self/exe").parent_path();
}

// A file that cannot be opened reads as an empty string, just like an empty file.
std::string ReadFile(const fs::path& path)
{
    std::ifstream stream(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
}

void WriteFile(const fs::path& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

Picture ReadPicture(const std::string& path, const std::vector<POINT>& points)
{
    Picture picture;
    HBITMAP bitmap = AfxLoadBitmapPng(CString::FromUtf8(path));
    if (bitmap == nullptr) {
        return picture;
    }
    BITMAP info{};
    GetObjectW(bitmap, sizeof info, &info);
    picture.width = info.bmWidth;
    picture.height = info.bmHeight;
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ previous = SelectObject(dc, bitmap);
    for (POINT point : points) {
        picture.colors.push_back(GetPixel(dc, point.x, point.y));
    }
    // A bitmap should not be deleted while it is selected into a device context, so the previous
    // one goes back first.
    SelectObject(dc, previous);
    DeleteDC(dc);
    DeleteObject(bitmap);
    return picture;
}

// Reads the file twice, first without points to learn its size, then with every point. The colour
// of (x, y) is at index y * width + x; an unreadable file gives an empty list.
Picture ReadWholePicture(const std::string& path)
{
    const Picture size = ReadPicture(path, {});
    std::vector<POINT> points;
    points.reserve(static_cast<size_t>(size.width) * static_cast<size_t>(size.height));
    for (int y = 0; y < size.height; ++y) {
        for (int x = 0; x < size.width; ++x) {
            points.push_back(POINT{x, y});
        }
    }
    return ReadPicture(path, points);
}

void HostFolderTest::SetUp()
{
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    // The process id keeps test programs running at the same time out of each other's folders.
    m_folder = fs::temp_directory_path() / ("vendrel-host-test-" + std::to_string(getpid()) + "-" + test->name());
    fs::create_directories(m_folder);
}

void HostFolderTest::TearDown()
{
    fs::remove_all(m_folder);
}

RunResult HostFolderTest::Run(const std::string& program, const std::vector<std::string>& arguments,
                              const std::vector<std::string>& environment) const
{
    fs::path outPath = m_folder / "stdout";
    fs::path errPath = m_folder / "stderr";
    pid_t child = fork();
    if (child == 0) {
        // The array borrows the strings' own buffers, which stay alive in the child until execvp
        // replaces it.
        std::vector<char*> argv{const_cast<char*>(program.c_str())};
        for (const auto& argument : arguments) {
            argv.push_back(const_cast<char*>(argument.c_str()));
        }
        argv.push_back(nullptr);
        // Programs under test run headless unless a test hands them a display of its own.
        unsetenv("DISPLAY");
        for (const std::string& setting : environment) {
            if (!setting.empty()) {
                putenv(const_cast<char*>(setting.c_str()));
            }
        }
        // A pending alarm survives execvp, so it also limits the program that is started.
        alarm(120);
        if (!freopen(outPath.c_str(), "wb", stdout) || !freopen(errPath.c_str(), "wb", stderr)) {
            _exit(127);
        }
        execvp(program.c_str(), argv.data());
        // Reached only when execvp fails. _exit leaves without running the exit handlers or
        // flushing the buffers copied from the test process.
        _exit(127);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // A child ended by a signal, such as the alarm, has no exit status and is reported as -1.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadFile(outPath), ReadFile(errPath)};
}

RunResult HostFolderTest::Host(const std::vector<std::string>& arguments,
                               const std::vector<std::string>& environment) const
{
    return Run((BinaryFolder() / "vendrel-host").string(), arguments, environment);
}
