// Running the host stand-in and other programs from tests, and reading the pictures they write.
#pragma once

#include "base/Types.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

struct RunResult {
    int status = -1;
    std::string out;
    std::string err;
};

std::filesystem::path BinaryFolder();
std::string ReadFile(const std::filesystem::path& path);
void WriteFile(const std::filesystem::path& path, const std::string& bytes);

// The colours of a PNG picture at the given points, and its size (0 by 0 when unreadable).
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<COLORREF> colors;
};
Picture ReadPicture(const std::string& path, const std::vector<POINT>& points);
// Every colour of a PNG picture, row by row.
Picture ReadWholePicture(const std::string& path);

// A test with a temporary folder of its own, removed afterwards.
class HostFolderTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs program (a path, or a name looked up on PATH) with the arguments and NAME=value
    // environment settings, capturing both output streams. A program still running after two
    // minutes is ended by its alarm, so that a hang fails the test instead of holding it.
    RunResult Run(const std::string& program, const std::vector<std::string>& arguments,
                  const std::vector<std::string>& environment = {}) const;
    // Runs vendrel-host from the test's own folder.
    RunResult Host(const std::vector<std::string>& arguments, const std::vector<std::string>& environment = {}) const;

    std::string Path(const std::string& name) const { return (m_folder / name).string(); }

    std::filesystem::path m_folder;
};
