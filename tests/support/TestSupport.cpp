#include "support/TestSupport.h"

#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>

#ifndef QUORVEL_SHARED_TESTDATA
#define QUORVEL_SHARED_TESTDATA "../shared/testdata"
#endif

namespace TestSupport {

TempDir::TempDir() {
    std::random_device device;
    std::mt19937_64 random(device());
    const auto base = std::filesystem::temp_directory_path();
    for (int attempt = 0; attempt < 100; ++attempt) {
        auto candidate = base / ("quorvel-test-" + std::to_string(random()));
        if (std::filesystem::create_directory(candidate)) {
            path_ = candidate;
            return;
        }
    }
    throw std::runtime_error("cannot create a temporary folder");
}

TempDir::~TempDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::string ReadTextFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteTextFile(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out << text;
}

std::filesystem::path SharedTestData(const std::string& relative) {
    return std::filesystem::path(QUORVEL_SHARED_TESTDATA) / relative;
}

std::string NestedJson(int levels, const std::string& inner) {
    const auto count = static_cast<std::size_t>(levels < 0 ? 0 : levels);
    return std::string(count, '[') + inner + std::string(count, ']');
}

}  // namespace TestSupport
