#pragma once
// Small helpers shared by the test executables.
#include <filesystem>
#include <string>

namespace TestSupport {

// A fresh folder under the system temporary folder, removed with everything in it at the end.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& Path() const { return path_; }
    std::filesystem::path operator/(const std::string& part) const { return path_ / part; }

private:
    std::filesystem::path path_;
};

std::string ReadTextFile(const std::filesystem::path& path);
void WriteTextFile(const std::filesystem::path& path, const std::string& text);

// `inner` inside `levels` nested JSON arrays: "[[1]]" for 2 levels.
std::string NestedJson(int levels, const std::string& inner = "1");

// Fixtures written by independent implementations (read only).
std::filesystem::path SharedTestData(const std::string& relative);

}  // namespace TestSupport
