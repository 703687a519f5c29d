// meshdata: the mesh-data file tool.
//   meshdata dump FILE                  prints the canonical dump of the record in FILE
//   meshdata rewrite IN OUT             reads IN (any layout) and writes it in our layout
//   meshdata write-grid OUT COLS ROWS   writes a flat COLS x ROWS vertex grid, one zone per row
// A file that cannot be read or written gives one error line on stderr and exit code 1; wrong
// arguments give the usage and exit code 2.
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/serialization/MeshZonesData.h"

namespace {

using Engine::MeshZonesData;

int Usage() {
    std::cerr << "usage: meshdata dump FILE\n"
                 "       meshdata rewrite IN OUT\n"
                 "       meshdata write-grid OUT COLS ROWS\n";
    return 2;
}

int Failed(std::string_view what, std::string_view error) {
    std::cerr << "meshdata: " << what << ": " << error << "\n";
    return 1;
}

int Save(const MeshZonesData& record, const std::string& path) {
    auto bytes = record.Write();
    if (!bytes) return Failed(path, bytes.Error());
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.GetValue().data()), static_cast<std::streamsize>(bytes.GetValue().size()));
    out.close();
    if (!out) return Failed(path, "cannot write the file");
    return 0;
}

bool ParseSize(std::string_view text, int& out) {
    const auto result = std::from_chars(text.data(), text.data() + text.size(), out);
    return result.ec == std::errc() && result.ptr == text.data() + text.size() && out >= 1 && out <= 4096;
}

MeshZonesData Grid(int cols, int rows) {
    MeshZonesData record;
    record.vertices.emplace();
    record.uv.emplace();
    record.triangles.emplace();
    record.zones.emplace();
    const float dx = cols > 1 ? 1.0f / static_cast<float>(cols - 1) : 0.0f;
    const float dy = rows > 1 ? 1.0f / static_cast<float>(rows - 1) : 0.0f;
    for (int r = 0; r < rows; ++r) {
        std::vector<std::int32_t> zone;
        for (int c = 0; c < cols; ++c) {
            const float x = static_cast<float>(c) * dx;
            const float y = static_cast<float>(r) * dy;
            record.vertices->emplace_back(x, y, 0.0f);
            record.uv->emplace_back(x, y);
            zone.push_back(r * cols + c);
        }
        record.zones->emplace_back(std::move(zone));
    }
    for (int r = 0; r + 1 < rows; ++r) {
        for (int c = 0; c + 1 < cols; ++c) {
            const std::int32_t a = r * cols + c;
            const std::int32_t above = a + cols;
            record.triangles->insert(record.triangles->end(), {a, above, a + 1, a + 1, above, above + 1});
        }
    }
    return record;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 2 && args[0] == "dump") {
        auto record = MeshZonesData::ReadFile(args[1]);
        if (!record) return Failed(args[1], record.Error());
        std::cout << record.GetValue().Dump();
        return std::cout.flush() ? 0 : 1;
    }
    if (args.size() == 3 && args[0] == "rewrite") {
        auto record = MeshZonesData::ReadFile(args[1]);
        if (!record) return Failed(args[1], record.Error());
        return Save(record.GetValue(), args[2]);
    }
    if (args.size() == 4 && args[0] == "write-grid") {
        int cols = 0, rows = 0;
        if (!ParseSize(args[2], cols) || !ParseSize(args[3], rows)) return Usage();
        return Save(Grid(cols, rows), args[1]);
    }
    return Usage();
}
