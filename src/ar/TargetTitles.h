#pragma once
// The names a person reads for targets and datasets. A dataset's description may give each
// target a title (attribute "title", and "title_en" in English); otherwise the id is made
// readable: "page_garde_corps" reads "Page garde corps", "rich" reads "Rich".
#include <map>
#include <string>

namespace Quorvel::AR {

class TargetTitles {
public:
    // Underscores and dashes become spaces, runs of them one space, the first letter a capital.
    static std::string Readable(const std::string& id);

    // Adds the titles of one dataset's description; an unreadable file adds none.
    void Read(const std::string& xmlPath);
    // The title of a target in the language ("EN" or "FR"): the English title, else the French
    // one, else the readable id.
    std::string Title(const std::string& id, const std::string& language) const;

private:
    struct Names {
        std::string french, english;
    };
    std::map<std::string, Names> titles_;
};

}  // namespace Quorvel::AR
