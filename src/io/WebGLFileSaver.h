#pragma once
// Browser file saving: a text handed to the visitor as a download of the browser. Every other
// build has no such thing: saving says so in a warning and keeps nothing.
#include <string>

class WebGLFileSaver {
public:
    static void SaveFile(const std::string& content, const std::string& fileName, const std::string& MIMEType);
    static bool IsSavingSupported();
};
