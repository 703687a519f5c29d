#include "io/PhotoFile.h"

#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/resources/ImageCodec.h"

namespace Quorvel::IO {

PhotoRead PhotoFile::FromBytes(std::span<const std::uint8_t> bytes, const std::string& name, int largestSide) {
    PhotoRead result;
    const Engine::ImageInfo info = Engine::ImageCodec::ReadInfo(bytes);
    if (!info.Succeeded()) {
        result.error = "The photo " + name + " cannot be used: " + info.error;
        return result;
    }
    result.fileWidth = info.width;
    result.fileHeight = info.height;
    Engine::DecodedImage decoded = Engine::ImageCodec::DecodeFitting(bytes, largestSide);
    if (!decoded.Succeeded()) {
        result.error = "The photo " + name + " cannot be used: " + decoded.error;
        return result;
    }
    result.picture = std::move(decoded.image);
    return result;
}

PhotoRead PhotoFile::Read(const std::string& path, int largestSide) {
    PhotoRead result;
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    if (ec || !std::filesystem::is_regular_file(path, ec)) {
        result.error = "The photo " + path + " cannot be read" + (ec ? ": " + ec.message() : std::string());
        return result;
    }
    if (size > kMaxFileBytes) {
        result.error = "The photo " + path + " is too large a file (" + std::to_string(size / (1024 * 1024)) + " MB, at most " +
                       std::to_string(kMaxFileBytes / (1024 * 1024)) + " MB)";
        return result;
    }
    std::ifstream in(path, std::ios::binary);
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    if (!in || !in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) {
        result.error = "The photo " + path + " cannot be read";
        return result;
    }
    return FromBytes(bytes, path, largestSide);
}

}  // namespace Quorvel::IO
