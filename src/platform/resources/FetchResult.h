#pragma once
// What a fetch is asked to do and what it gives back.
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/resources/Picture.h"

namespace Engine {

struct FetchOptions {
    static constexpr std::uint64_t defaultSizeLimit = std::uint64_t{256} * 1024 * 1024;

    // Whole transfer, web only.
    std::chrono::milliseconds timeout{30000};
    // Until the connection stands, web only.
    std::chrono::milliseconds connectTimeout{10000};
    // More content than this is a failure, for every kind of location.
    std::uint64_t sizeLimit = defaultSizeLimit;
    // Web only: follow up to maxRedirects redirections (to http or https only; from an https URL
    // to https only). A redirection that is not followed is a failure.
    bool followRedirects = true;
    int maxRedirects = 5;
    // Decode the content as a PNG or JPEG picture into FetchResult::image; a picture that cannot be
    // decoded is a failure.
    bool decodeImage = false;
    // With decodeImage: the first row of the image is the picture's bottom row.
    bool flipVertically = false;
};

struct FetchResult {
    std::string url;  // as requested
    std::vector<std::uint8_t> bytes;  // the content; empty on failure
    std::string error;  // empty on success
    int httpStatus = 0;  // web only: the last response's status, 0 when none came
    bool isDone = false;
    Picture image;  // with FetchOptions::decodeImage

    bool Succeeded() const { return isDone && error.empty(); }
    // The content as UTF-8 text, without a leading byte order mark.
    std::string Text() const;
};

}  // namespace Engine
