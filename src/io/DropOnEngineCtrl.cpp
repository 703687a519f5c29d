#include "io/DropOnEngineCtrl.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "io/PhotoFile.h"
#include "platform/compat/Charconv.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/ui/EventSystem.h"

namespace Quorvel::IO {

namespace {

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

float NumberOr0(const std::string& text) {
    float value = 0.0f;
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return 0.0f;
    const auto [ptr, ec] = Engine::Compat::FromChars(text.data() + first, text.data() + text.size(), value);
    (void)ptr;
    return ec == std::errc() ? value : 0.0f;
}

}  // namespace

void DropOnEngineCtrl::Start() {
    if (dragDropJavaScript.empty()) {
        Engine::Log::Info("EDragDropCtrl.Start(): dragDropJavaScript not assigned");
        return;
    }
    std::string message;
    for (const char c : maxFileSizeMessage)
        if (c != '\'' && c != '"') message += c;
    for (std::size_t at = message.find("<br>"); at != std::string::npos; at = message.find("<br>", at)) message.replace(at, 4, "\n");
    maxFileSizeMessage = message;
}

Engine::Vector3 DropOnEngineCtrl::PageToScreen(const std::string& positionString, float screenWidth, float screenHeight) {
    std::vector<float> numbers;
    std::size_t start = 0;
    while (numbers.size() < 4 && start <= positionString.size()) {
        const auto end = positionString.find(',', start);
        numbers.push_back(NumberOr0(positionString.substr(start, end == std::string::npos ? std::string::npos : end - start)));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    numbers.resize(4, 0.0f);
    const float x = numbers[0], y = numbers[1], pageWidth = numbers[2], pageHeight = numbers[3];
    if (pageWidth > 0.0f && pageHeight > 0.0f) return {x * screenWidth / pageWidth, screenHeight - y * screenHeight / pageHeight, 0.0f};
    return {x, screenHeight - y, 0.0f};
}

std::string DropOnEngineCtrl::ExtensionOf(const std::string& fileName) {
    const auto dot = fileName.rfind('.');
    return dot == std::string::npos ? std::string() : Lower(fileName.substr(dot + 1));
}

std::vector<std::uint8_t> DropOnEngineCtrl::DecodeBase64(const std::string& text, bool* ok) {
    std::vector<std::uint8_t> out;
    std::uint32_t buffer = 0;
    int bits = 0;
    bool good = true;
    for (const char c : text) {
        int value;
        if (c >= 'A' && c <= 'Z') value = c - 'A';
        else if (c >= 'a' && c <= 'z') value = c - 'a' + 26;
        else if (c >= '0' && c <= '9') value = c - '0' + 52;
        else if (c == '+' || c == '-') value = 62;
        else if (c == '/' || c == '_') value = 63;
        else if (c == '=' || c == '\n' || c == '\r' || c == ' ') continue;
        else {
            good = false;
            continue;
        }
        buffer = (buffer << 6) | static_cast<std::uint32_t>(value);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out.push_back(static_cast<std::uint8_t>((buffer >> bits) & 0xFF));
        }
    }
    if (ok) *ok = good;
    return out;
}

void DropOnEngineCtrl::TrackObjectUnder(const Engine::Vector3& screenPoint) {
    if (!targetObjectUnderCursor) return;
    Engine::SceneObject* found = nullptr;
    if (Engine::EventSystem* events = Engine::EventSystem::current.Get()) {
        const auto hits = events->RaycastAll(Engine::Vector2(screenPoint.x, screenPoint.y));
        if (!hits.empty()) found = hits.front().object.Get();
    }
    if (!found) {
        if (Engine::Camera* camera = Engine::Camera::GetMain()) {
            if (const auto hit = Engine::Physics::Raycast(camera->ScreenPointToRay(Engine::Vector2(screenPoint.x, screenPoint.y)), 1000.0f))
                found = hit->object.Get();
        }
    }
    Engine::SceneObject* last = lastDragTarget.Get();
    if (!found) {
        NotifyReceivers(last, [&](ExternalDragReceiver& r) { r.OnExternalDragCancel(screenPoint); });
        return;
    }
    if (found == last) return;
    NotifyReceivers(last, [&](ExternalDragReceiver& r) { r.OnExternalDragCancel(screenPoint); });
    NotifyReceivers(found, [&](ExternalDragReceiver& r) { r.OnExternalDragOver(screenPoint); });
    lastDragTarget = Engine::Ref<Engine::SceneObject>(found);
}

void DropOnEngineCtrl::ExternalDragOver(const std::string& positionString) {
    const Engine::Vector3 point = PageToScreen(positionString, Engine::Input::GetScreenWidth(), Engine::Input::GetScreenHeight());
    NotifyReceivers(targetObject.Get(), [&](ExternalDragReceiver& r) { r.OnExternalDragOver(point); });
    TrackObjectUnder(point);
}

void DropOnEngineCtrl::ExternalDragCancel(const std::string&) {
    base64String.clear();
    fileOverLimit_ = false;
    NotifyReceivers(targetObject.Get(), [](ExternalDragReceiver& r) { r.OnExternalDragCancel(std::nullopt); });
    NotifyReceivers(lastDragTarget.Get(), [](ExternalDragReceiver& r) { r.OnExternalDragCancel(std::nullopt); });
    lastDragTarget = {};
}

void DropOnEngineCtrl::ExternalDragDataChunk(const std::string& base64Chunk) {
    // The page splits files into chunks; more than the size limit (in Base64) is not kept.
    const std::size_t limit = static_cast<std::size_t>(std::max(1, maxFileSizeInMB)) * 1024 * 1024 * 4 / 3 + 1024;
    // Once a file is over the limit, its later chunks are refused too until its drag ends: kept,
    // they would arrive as the broken tail of the file.
    if (fileOverLimit_) return;
    if (base64String.size() + base64Chunk.size() > limit) {
        Engine::Log::Warning(maxFileSizeMessage);
        base64String.clear();
        fileOverLimit_ = true;
        return;
    }
    base64String += base64Chunk;
}

void DropOnEngineCtrl::ExternalDroppedFilesCount(int filesCount) {
    nrOfFilesToExpect = std::max(0, filesCount);
    nrOfFilesReceived = 0;
    NotifyReceivers(targetObject.Get(), [&](ExternalDragReceiver& r) { r.OnExternalDragFilesToExpect(nrOfFilesToExpect); });
    NotifyReceivers(lastDragTarget.Get(), [&](ExternalDragReceiver& r) { r.OnExternalDragFilesToExpect(nrOfFilesToExpect); });
}

DroppedContent DropOnEngineCtrl::ContentOf(const std::string& fileName, const std::string& mediaType, std::vector<std::uint8_t> bytes) const {
    DroppedContent content;
    content.fileName = fileName;
    std::string type = mediaType;
    const std::string extension = ExtensionOf(fileName);
    for (const std::string& plain : plainTextFileExtensions)
        if (Lower(plain) == extension) type = "text/plain";
    if (type == "image/jpeg" || type == "image/png") {
        PhotoRead read = PhotoFile::FromBytes(bytes, fileName, 0);
        if (read.Succeeded()) {
            content.kind = DroppedContent::Kind::Image;
            content.image = std::move(read.picture);
            return content;
        }
        Engine::Log::Error(read.error);
    }
    if (type == "text/plain") {
        content.kind = DroppedContent::Kind::Text;
        content.text.assign(bytes.begin(), bytes.end());
        return content;
    }
    content.kind = DroppedContent::Kind::Bytes;
    content.bytes = std::move(bytes);
    return content;
}

void DropOnEngineCtrl::Deliver(const DroppedContent& content) {
    const std::string extension = ExtensionOf(content.fileName);
    for (Engine::SceneObject* target : {targetObject.Get(), lastDragTarget.Get()}) {
        NotifyReceivers(target, [&](ExternalDragReceiver& r) {
            r.OnExternalDragFileName(content.fileName);
            r.OnExternalDragFileExtension(extension);
            r.OnExternalDragEnd(content);
        });
        if (targetObject.Get() == lastDragTarget.Get()) break;
    }
    CountReceived();
}

void DropOnEngineCtrl::SkipFile(const std::string& reason) {
    Engine::Log::Warning(reason);
    CountReceived();
}

void DropOnEngineCtrl::CountReceived() {
    ++nrOfFilesReceived;
    Engine::Log::Info("received " + std::to_string(nrOfFilesReceived) + " of " + std::to_string(nrOfFilesToExpect) + " files");
    if (nrOfFilesReceived >= nrOfFilesToExpect) {
        NotifyReceivers(targetObject.Get(), [](ExternalDragReceiver& r) { r.OnExternalDragAllFilesReceived(); });
        NotifyReceivers(lastDragTarget.Get(), [](ExternalDragReceiver& r) { r.OnExternalDragAllFilesReceived(); });
        lastDragTarget = {};
    }
}

void DropOnEngineCtrl::ExternalDragEnd(const std::string& positionString) {
    const Engine::Vector3 point = PageToScreen(positionString, Engine::Input::GetScreenWidth(), Engine::Input::GetScreenHeight());
    TrackObjectUnder(point);
    if (base64String.empty() || fileOverLimit_) {
        ++nrOfFilesReceived;
        ExternalDragCancel({});
        return;
    }
    const std::string data = std::move(base64String);
    base64String.clear();
    // "name;...data:type;...base64,payload"
    const std::string fileName = data.substr(0, data.find(';'));
    const auto dataAt = data.find("data:", fileName.size());
    const auto typeEnd = dataAt == std::string::npos ? std::string::npos : data.find(';', dataAt + 5);
    const std::string mediaType = dataAt == std::string::npos ? std::string() : data.substr(dataAt + 5, typeEnd == std::string::npos ? std::string::npos : typeEnd - dataAt - 5);
    const auto payloadAt = data.find("base64,");
    const std::vector<std::uint8_t> bytes = payloadAt == std::string::npos ? std::vector<std::uint8_t>() : DecodeBase64(data.substr(payloadAt + 7));
    Deliver(ContentOf(fileName, mediaType, bytes));
}

void DropOnEngineCtrl::ReceiveFile(const std::string& fileName, std::vector<std::uint8_t> content, const Engine::Vector3& screenPoint) {
    TrackObjectUnder(screenPoint);
    if (content.size() > static_cast<std::size_t>(std::max(1, maxFileSizeInMB)) * 1024 * 1024) {
        SkipFile(maxFileSizeMessage + ": " + fileName);
        return;
    }
    const std::string extension = ExtensionOf(fileName);
    const std::string mediaType = extension == "jpg" || extension == "jpeg" ? "image/jpeg" : extension == "png" ? "image/png" : std::string();
    Deliver(ContentOf(fileName, mediaType, std::move(content)));
}

}  // namespace Quorvel::IO
