#pragma once
// Copies a dataset shipped inside the application (its ".xml" and ".dat" under "/ARSETS/" of the
// shipped assets) into the persistent data folder's "/ARSETS/", then opens scene number 1.
// Both files are fetched before either is written, and each is written through a temporary file:
// a fetch or write that fails leaves the pair that was there before untouched.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace Quorvel::AR {

class DatasetArchiveExtractor : public Engine::ComponentOf<DatasetArchiveExtractor> {
public:
    std::string dataSetName;  // the dataset's base name

    static constexpr const char* kDatasetFolder = "/ARSETS/";
    // True once both files were extracted in this run.
    bool Extracted() const { return extracted_; }

protected:
    void Start() override;

private:
    Engine::Routine Extract();
    Engine::Routine Fetch(std::string fileName, int slot);

    std::vector<std::uint8_t> fetched_[2];
    bool ok_[2] = {false, false};
    bool extracted_ = false;
};

}  // namespace Quorvel::AR
