#pragma once
// The desktop's own open, save and message dialogs (DesktopServices), with the filters and names
// the app asks for: an open dialog for some extensions ("Compatible Files (*.jpg, *.png)"), a save
// dialog for one extension ("PNG File (*.png)", "Untitled" by default, the extension added when the
// chosen name lacks it), and message boxes answering which button was pressed.
#include <string>
#include <vector>

#include "platform/desktop/DesktopServices.h"

namespace Quorvel::IO {

class NativePanels {
public:
    enum class MessageButtons { OK = 0, OKCancel = 1, YesNo = 2, YesNoCancel = 3 };
    static constexpr int OK_PRESSED = 1;
    static constexpr int CANCEL_PRESSED = 2;
    static constexpr int YES_PRESSED = 3;
    static constexpr int NO_PRESSED = 4;

    // False while a dialog is open.
    static inline bool isFinished = true;

    // The chosen path, trimmed; "" when cancelled or when no dialog could be shown (logged).
    static std::string OpenFileDialog(const std::vector<std::string>& extensions);
    static std::string SaveFileDialog(const std::string& defaultFileName, const std::string& extension);
    // The answer code (0 when no box could be shown).
    static int SetWarningMessage(const std::string& strMessage, MessageButtons mesType);
    static int SetMessageBox(const std::string& strMessage, const std::string& strTitle, MessageButtons mesType);

    static Engine::FileFilter OpenFilter(const std::vector<std::string>& extensions);
    static Engine::FileFilter SaveFilter(const std::string& extension);
    // The save dialog's answer with the extension added when it lacks it.
    static std::string WithExtension(const std::string& chosen, const std::string& extension);
};

}  // namespace Quorvel::IO
