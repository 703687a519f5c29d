#pragma once
// The file form of one element of a project. The record keeps the name the files have always
// used for it, "SerlializableModifiedElement" (sic): renaming it would make every saved project
// unreadable elsewhere. Any field may be absent from a file (null here).
#include <optional>

#include "project/SerializableStringArrays.h"
#include "project/records/ModifiedElement.h"
#include "project/records/SceneData.h"

namespace Configurator {

struct SerlializableModifiedElement {
    NullableText configID;
    NullableText productReference;
    std::optional<SerializableStringArrays> modifications;
    std::optional<SceneData> scene;

    // Null texts become empty, a null bag an empty bag.
    ModifiedElement ConvertToStandardClass() const;
    static SerlializableModifiedElement FromStandardClass(const ModifiedElement& element);
};

}  // namespace Configurator
