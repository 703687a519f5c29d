#pragma once
// Writes a Document as a binary object stream (MS-NRBF), the way the .NET runtime's formatter lays
// one out: the header, the root object's record, then every object cited by reference, in the
// order the references were written. Objects defined in place (structs, strings) go back in
// place where they are first cited; the first object of each class carries the full class
// description, later ones cite it. Ids are numbered afresh in writing order as the runtime
// numbers them (root 1, libraries and referenced objects counting up, objects in place taking the
// next number negated), so the same document always gives the same bytes.
#include <cstdint>
#include <vector>

#include "platform/serialization/NrbfDocument.h"
#include "platform/serialization/NrbfResult.h"

namespace Engine::Nrbf {

class Writer {
public:
    // Objects nested in place deeper than this are written as records of their own instead.
    static constexpr int kMaxInlineDepth = 32;

    // Fails for a document the stream cannot express: no root, a value citing a missing object,
    // a primitive member holding something else, a class citing an unknown library.
    static Result<std::vector<std::uint8_t>> Write(const Document& document);
};

}  // namespace Engine::Nrbf
