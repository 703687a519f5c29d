#pragma once
// Small key/value store of saved interface states (texts, integers, floats), kept in
// "preferences.txt" in the folder given to Open. Save writes through WriteFileAtomic, so an
// interrupted save never loses what was stored before and of two concurrent savers the last
// complete one wins. A damaged file (or a folder of that name) is reported with a warning and
// reads as empty. Keys and values may hold any bytes.
#include <filesystem>
#include <string>

namespace Engine {

class Preferences {
public:
    static constexpr const char* fileName = "preferences.txt";

    // Sets the folder and loads its file (none yet: empty). Values set before are dropped.
    // False when the file exists but could not be read or is damaged.
    static bool Open(const std::filesystem::path& folder);
    static const std::filesystem::path& GetFolder();

    // Setting a key replaces its value whatever its kind. Reading a missing key, or a key of
    // another kind, gives the default.
    static void SetString(const std::string& key, const std::string& value);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static void SetInt(const std::string& key, int value);
    static int GetInt(const std::string& key, int defaultValue = 0);
    static void SetFloat(const std::string& key, float value);
    static float GetFloat(const std::string& key, float defaultValue = 0.0f);
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();

    // Writes every value to the folder's file. False (logged with the cause) when no folder is
    // open or writing failed; the previous file is then untouched.
    static bool Save();
};

}  // namespace Engine
