// projectxml: reads a project file with the system's own reader.
//   projectxml dump FILE        prints the canonical dump of what the file holds
//   projectxml write FILE OUT   reads FILE and writes it again to OUT with the system's writer
// Exit status 0 on success, 1 when the file does not read or cannot be written, 2 on bad usage.
#include <cstdio>
#include <iostream>
#include <string>

#include "project/ProjectDump.h"
#include "project/SerializableXProject.h"

namespace {

int Usage() {
    std::cerr << "usage: projectxml dump FILE\n       projectxml write FILE OUT\n";
    return 2;
}

bool Read(const std::string& path, Configurator::SerializableXProject& project) {
    auto read = Configurator::SerializableXProject::Load(path);
    if (!read.project) {
        std::cerr << "projectxml: " << path << ": "
                  << (read.error.empty() ? "the document holds no project" : read.error) << "\n";
        return false;
    }
    project = std::move(*read.project);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) return Usage();
    const std::string command = argv[1];
    Configurator::SerializableXProject project;
    if (command == "dump" && argc == 3) {
        if (!Read(argv[2], project)) return 1;
        std::cout << Configurator::ProjectDump::Dump(project);
        return std::cout.flush() ? 0 : 1;
    }
    if (command == "write" && argc == 4) {
        if (!Read(argv[2], project)) return 1;
        std::string error;
        if (!project.Save(argv[3], &error)) {
            std::cerr << "projectxml: " << argv[3] << ": " << error << "\n";
            return 1;
        }
        return 0;
    }
    return Usage();
}
