#pragma once
// Reads a binary object stream (MS-NRBF) into a Document. Every length, count, id and reference
// is checked against the input and the limits; a bad stream gives an error sentence naming the
// byte offset, never a crash or an exception.
#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

#include "platform/serialization/NrbfDocument.h"
#include "platform/serialization/NrbfReadLimits.h"
#include "platform/serialization/NrbfResult.h"

namespace Engine::Nrbf {

class Reader {
public:
    explicit Reader(ReadLimits limits = {}) : limits_(limits) {}

    Result<Document> Read(std::span<const std::uint8_t> bytes) const;
    // The file's size is checked against the limit before anything is read.
    Result<Document> ReadFile(const std::filesystem::path& path) const;
    // The bytes of a file of at most the input limit, for readers that decode them otherwise.
    Result<std::vector<std::uint8_t>> LoadFile(const std::filesystem::path& path) const;

    const ReadLimits& Limits() const { return limits_; }

private:
    ReadLimits limits_;
};

}  // namespace Engine::Nrbf
