#pragma once
// The zones of a reshapeable mesh as a mesh-data file carries them: rest positions, texture
// coordinates, triangle indices, and per zone the indices of the vertices it moves. Each array
// may be null in a file, and so may a single zone; the record keeps null apart from empty.
//
// Files are MS-NRBF streams of one MeshZonesData object. Reading goes by type and member names
// only: any library name and version, the class with or without a namespace, vectors as structs
// (in place) or as classes (referenced). Writing gives the struct layout our files use.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/serialization/NrbfDocument.h"
#include "platform/serialization/NrbfReadLimits.h"
#include "platform/serialization/NrbfResult.h"

namespace Engine {

class MeshZonesData {
public:
    using Zone = std::optional<std::vector<std::int32_t>>;

    std::optional<std::vector<Vector3>> vertices;
    std::optional<std::vector<Vector2>> uv;
    std::optional<std::vector<std::int32_t>> triangles;
    std::optional<std::vector<Zone>> zones;

    // Names our files are written with.
    static constexpr std::string_view kClassName = "Quorvel.Tools.MeshModifiers.MeshZonesData";
    static constexpr std::string_view kLibraryName =
        "Quorvel.Records, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

    static Nrbf::Result<MeshZonesData> Read(std::span<const std::uint8_t> bytes, const Nrbf::ReadLimits& limits = {});
    static Nrbf::Result<MeshZonesData> ReadFile(const std::filesystem::path& path, const Nrbf::ReadLimits& limits = {});
    // The record a document's root holds. `maxNumbers` bounds the floats and integers produced,
    // since one array may be cited by many zones.
    static Nrbf::Result<MeshZonesData> FromDocument(const Nrbf::Document& document,
                                                    std::size_t maxNumbers = Nrbf::ReadLimits{}.maxRecordNumbers);

    // The object graph of our file layout: vectors as structs in place, the zone lists as the
    // runtime's List objects filled one Add at a time (capacity 4, 8, 16..., slack slots null or
    // zero), empty zones sharing one zero-length array.
    Nrbf::Result<Nrbf::Document> ToDocument() const;
    // The same bytes for the same record, every time.
    Nrbf::Result<std::vector<std::uint8_t>> Write() const;

    // The canonical text dump the mesh-data fixtures come with.
    std::string Dump() const;
};

}  // namespace Engine
