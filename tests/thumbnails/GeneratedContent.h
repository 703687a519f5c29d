#pragma once
// What the thumbnail and light-map tests render from: the demo templates and the content of a
// generation (catalogue, material textures), each made once per test run.
#include <filesystem>

#include "content/ContentFiles.h"
#include "thumbnails/TemplateThumbnails.h"

namespace ThumbnailTests {

// The demo templates, generated once into a folder of their own.
const std::filesystem::path& Templates();
// A generation's content, made once in memory, as the generator has it when it comes to the
// thumbnails (without a light-map baker: its light maps are painted).
const Quorvel::Content::ContentFiles& Content();
Quorvel::Thumbnails::TemplateThumbnails::ContentLookup LookupIn(const Quorvel::Content::ContentFiles& files);

}  // namespace ThumbnailTests
