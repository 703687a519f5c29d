// Mesh-data files come from the model pipeline and over the network. Feeds the stream reader and
// the record conversion with arbitrary bytes and checks, for everything that reads:
//  - the writer can write the document, and its output is a fixed point (read + write again gives
//    the same bytes);
//  - a record that converts can be written in our layout and reads back to the same dump;
//  - the one-pass decoder of our layout takes a stream only when the general reader reads it to
//    the same record.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "platform/core/Log.h"
#include "platform/serialization/MeshZonesData.h"
#include "platform/serialization/MeshZonesDirectReader.h"
#include "platform/serialization/NrbfReader.h"
#include "platform/serialization/NrbfWriter.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        Engine::Log::SetDefaultSinkEnabled(false);
        return true;
    }();
    (void)quiet;

    Engine::Nrbf::ReadLimits limits;
    // Small limits: a few bytes can declare a million nulls, and walking them on every run made the
    // target run a few dozen inputs a second; the limits' own checks are the same at any size.
    limits.maxInputBytes = std::size_t{1} << 20;
    limits.maxValues = std::size_t{1} << 15;
    limits.maxObjects = std::size_t{1} << 13;
    limits.maxRecordNumbers = std::size_t{1} << 13;
    const Engine::Nrbf::Reader reader(limits);

    const auto direct = Engine::ReadMeshZonesDirect(std::span(data, size), limits);
    auto document = reader.Read(std::span(data, size));
    if (!document) {
        if (document.Error().empty() || direct) std::abort();
        return 0;
    }

    auto written = Engine::Nrbf::Writer::Write(document.GetValue());
    if (!written) std::abort();
    // Our own output is read back with the default limits: the writer may nest objects in other
    // places than the input did, and a written record may be larger than the input.
    auto reread = Engine::Nrbf::Reader().Read(written.GetValue());
    if (!reread) std::abort();
    auto rewritten = Engine::Nrbf::Writer::Write(reread.GetValue());
    if (!rewritten || rewritten.GetValue() != written.GetValue()) std::abort();

    auto record = Engine::MeshZonesData::FromDocument(document.GetValue(), limits.maxRecordNumbers);
    if (!record) {
        if (record.Error().empty() || direct) std::abort();
        return 0;
    }
    auto bytes = record.GetValue().Write();
    if (!bytes) std::abort();
    // Our writer keeps every bit, so the same record writes the same bytes.
    if (direct && direct->Write().GetValue() != bytes.GetValue()) std::abort();
    auto back = Engine::MeshZonesData::Read(bytes.GetValue());
    if (!back || back.GetValue().Dump() != record.GetValue().Dump()) std::abort();
    return 0;
}
