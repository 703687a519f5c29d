#include "content/ArchiveWriter.h"

#include <zip.h>

#include <system_error>

namespace Quorvel::Content {

namespace {

bool IsPicture(const std::string& path) {
    const auto endsWith = [&](const char* suffix) {
        const std::string s(suffix);
        return path.size() >= s.size() && path.compare(path.size() - s.size(), s.size(), s) == 0;
    };
    return endsWith(".png") || endsWith(".jpg");
}

}  // namespace

std::string ArchiveWriter::Write(const ContentFiles& files, const std::filesystem::path& archive) {
    if (files.Files().empty()) return "there is nothing to archive";
    std::error_code fsError;
    if (archive.has_parent_path()) std::filesystem::create_directories(archive.parent_path(), fsError);
    if (fsError) return "cannot create " + archive.parent_path().string() + ": " + fsError.message();
    const std::filesystem::path temporary = archive.string() + ".part";
    std::filesystem::remove(temporary, fsError);

    int code = 0;
    zip_t* zip = zip_open(temporary.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!zip) {
        zip_error_t error;
        zip_error_init_with_code(&error, code);
        const std::string text = "cannot create " + temporary.string() + ": " + zip_error_strerror(&error);
        zip_error_fini(&error);
        return text;
    }
    const auto fail = [&](const std::string& what) {
        const std::string text = what + ": " + zip_strerror(zip);
        zip_discard(zip);
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
        return text;
    };
    for (const auto& [path, bytes] : files.Files()) {
        // The buffers stay alive in `files` until zip_close has read them.
        zip_source_t* source = zip_source_buffer(zip, bytes.data(), bytes.size(), 0);
        if (!source) return fail("cannot add " + path);
        const zip_int64_t index = zip_file_add(zip, path.c_str(), source, ZIP_FL_ENC_UTF_8);
        if (index < 0) {
            zip_source_free(source);
            return fail("cannot add " + path);
        }
        const auto entry = static_cast<zip_uint64_t>(index);
        if (zip_set_file_compression(zip, entry, IsPicture(path) ? ZIP_CM_STORE : ZIP_CM_DEFLATE, 9) != 0 ||
            zip_file_set_dostime(zip, entry, dosTime, dosDate, 0) != 0 ||
            zip_file_set_external_attributes(zip, entry, 0, ZIP_OPSYS_UNIX, 0100644u << 16) != 0) {
            return fail("cannot set the entry fields of " + path);
        }
    }
    if (zip_close(zip) != 0) return fail("cannot write " + temporary.string());
    std::filesystem::rename(temporary, archive, fsError);
    if (fsError) return "cannot replace " + archive.string() + ": " + fsError.message();
    return {};
}

}  // namespace Quorvel::Content
