#pragma once
// Writes small zip archives for the tests with libzip.
#include <zip.h>

#include <list>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace ResourcesTest {

struct ZipItem {
    std::string name;  // a trailing "/" makes a folder entry
    std::string content;
};

inline void WriteZip(const std::string& path, const std::vector<ZipItem>& items) {
    int code = 0;
    zip_t* zip = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!zip) throw std::runtime_error("zip_open failed");
    std::list<std::string> keep;  // sources read their buffers only in zip_close
    for (const ZipItem& item : items) {
        if (!item.name.empty() && item.name.back() == '/') {
            if (zip_dir_add(zip, item.name.c_str(), ZIP_FL_ENC_UTF_8) < 0) throw std::runtime_error(zip_strerror(zip));
            continue;
        }
        const std::string& data = keep.emplace_back(item.content);
        zip_source_t* source = zip_source_buffer(zip, data.data(), data.size(), 0);
        if (!source || zip_file_add(zip, item.name.c_str(), source, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE) < 0) {
            if (source) zip_source_free(source);
            throw std::runtime_error(zip_strerror(zip));
        }
    }
    if (zip_close(zip) != 0) throw std::runtime_error("zip_close failed");
}

}  // namespace ResourcesTest
