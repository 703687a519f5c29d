// projectxml: reads a project file or a product description with the system's own reader.
//   projectxml dump FILE        prints the canonical dump of what the file holds
//   projectxml write FILE OUT   reads FILE and writes it again to OUT with the system's writer
// Exit status 0 on success, 1 when the file does not read or cannot be written, 2 on bad usage.
#include <cstdio>
#include <iostream>
#include <optional>
#include <string>

#include "project/ProjectDump.h"
#include "project/SerializableXProject.h"
#include "project/XProductFile.h"

namespace {

int Usage() {
    std::cerr << "usage: projectxml dump FILE\n       projectxml write FILE OUT\n";
    return 2;
}

// Either record the file holds; false (with the reason on stderr) for anything else.
struct Document {
    std::optional<Configurator::SerializableXProject> project;
    std::optional<Configuration::XProduct> product;

    std::string Dump() const { return project ? Configurator::ProjectDump::Dump(*project) : product->Dump(); }
    bool Save(const std::string& path, std::string* error) const {
        return project ? project->Save(path, error) : product->Save(path, error);
    }
};

bool Read(const std::string& path, Document& document) {
    auto read = Configurator::SerializableXProject::Load(path);
    if (read.project) {
        document.project = std::move(read.project);
        return true;
    }
    std::string error = read.error;
    if (error.empty()) {
        auto product = Configuration::XProduct::Load(path);
        if (product.product) {
            document.product = std::move(product.product);
            return true;
        }
        error = product.error.empty() ? "the document holds neither a project nor a product description" : product.error;
    }
    std::cerr << "projectxml: " << path << ": " << error << "\n";
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) return Usage();
    const std::string command = argv[1];
    Document document;
    if (command == "dump" && argc == 3) {
        if (!Read(argv[2], document)) return 1;
        std::cout << document.Dump();
        return std::cout.flush() ? 0 : 1;
    }
    if (command == "write" && argc == 4) {
        if (!Read(argv[2], document)) return 1;
        std::string error;
        if (!document.Save(argv[3], &error)) {
            std::cerr << "projectxml: " << argv[3] << ": " << error << "\n";
            return 1;
        }
        return 0;
    }
    return Usage();
}
