#pragma once
// The language of the catalogue-driven widgets: their names come from the table
// "T_TRAD_" + activeLanguage. "FR" at start.
#include <string>

class MenuLanguage {
public:
    static std::string activeLanguage;

    // "T_TRAD_" + activeLanguage.
    static std::string TranslationTable() { return "T_TRAD_" + activeLanguage; }
};
