#pragma once
// One entry of the download request queue: a location and what to do with its outcome.
#include <functional>
#include <string>

namespace Engine {
struct FetchResult;
}

struct DownloadRequest {
    std::string path;
    // Receives the finished fetch.
    std::function<void(const Engine::FetchResult&)> succeeded;
    // Receives the error text; may be empty.
    std::function<void(const std::string&)> failed;
};
