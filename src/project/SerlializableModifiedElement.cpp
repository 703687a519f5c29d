/*
 * Maps one project element between its file form and its form in memory; the bag is converted by
 * SerializableStringArrays, and an absent scene stays absent both ways.
 */
#include "project/SerlializableModifiedElement.h"

namespace Configurator {

ModifiedElement SerlializableModifiedElement::ConvertToStandardClass() const {
    ModifiedElement element;
    element.configID = configID.value_or(std::string());
    element.productReference = productReference.value_or(std::string());
    if (modifications) element.modifications = modifications->ConvertToStandardClass();
    element.scene = scene;
    return element;
}

// Texts and bag are set even when empty, so a field that was null in a file is written as an empty
// one after a trip through ModifiedElement.
SerlializableModifiedElement SerlializableModifiedElement::FromStandardClass(const ModifiedElement& element) {
    SerlializableModifiedElement file;
    file.configID = element.configID;
    file.productReference = element.productReference;
    file.modifications = SerializableStringArrays::FromStandardClass(element.modifications);
    file.scene = element.scene;
    return file;
}

}  // namespace Configurator
