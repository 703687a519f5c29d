#include "catalogue/ShippedStamp.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/core/AtomicFile.h"

namespace Quorvel::Database::ShippedStamp {

std::string Of(std::span<const std::uint8_t> bytes) {
    std::uint64_t hash = 14695981039346656037ull;
    for (const std::uint8_t byte : bytes) hash = (hash ^ byte) * 1099511628211ull;
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
    return std::to_string(bytes.size()) + " " + hex;
}

std::string PathFor(const std::string& target) { return target + ".shipped"; }

std::string Read(const std::string& target) {
    std::ifstream in(PathFor(target), std::ios::binary);
    std::string stamp;
    if (in) std::getline(in, stamp);
    return stamp;
}

bool Write(const std::string& target, const std::string& stamp, std::string* error) {
    return Engine::WriteFileAtomic(PathFor(target), stamp + "\n", error);
}

bool CopyHas(const std::string& target, const std::string& stamp) {
    std::ifstream in(target, std::ios::binary);
    if (!in) return false;
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    return Of(bytes) == stamp;
}

}  // namespace Quorvel::Database::ShippedStamp
