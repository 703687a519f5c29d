#pragma once
// Clears the application's stored preferences (the saved interface states among them).
namespace Configurator {

class PlayerPrefManager {
public:
    // Deletes every stored preference and writes the now empty store; false (logged) when the
    // store could not be written, the previous file then being untouched.
    static bool ClearSavedData();
};

}  // namespace Configurator
