#pragma once
// The datasets the AR screen offers: every dataset below a few folders (the shipped ones, those
// extracted into the data folder, those copied onto the device) plus one named on the command
// line. Each dataset is offered once, however many copies of it lie around, and only when it can
// be read: a broken pair of files is left out with a warning.
#include <string>
#include <vector>

namespace Quorvel::AR {

class DatasetLibrary {
public:
    // The ".xml" paths, folder by folder (nested folders too, by path within a folder), then
    // `extra` when it is not among them. A missing folder gives nothing.
    static std::vector<std::string> List(const std::vector<std::string>& folders, const std::string& extra);
    // The entry of `listed` that is the dataset at `path` (the same file or a copy of it); `path`
    // itself when none is.
    static std::string ListedAs(const std::vector<std::string>& listed, const std::string& path);
    // Whether the pair of files loads as a dataset (the answer is kept while the files stay as
    // they are); logs why not.
    static bool IsReadable(const std::string& xmlPath);
};

}  // namespace Quorvel::AR
