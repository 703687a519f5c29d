#pragma once
// A named kind of file: the folder preset it lives in and its extension.
#include <string>

namespace Quorvel::IO {

struct FilePreset {
    std::string id;
    // The id of a FolderPreset.
    std::string folderPreset;
    // The extension, with or without the leading ".".
    std::string fileFormat;
};

}  // namespace Quorvel::IO
