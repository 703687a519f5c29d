// Files dropped on the app (the page's messages and the desktop's drops): the page-to-screen
// mapping, files delivered as images, texts or bytes to their targets, a drop without data, the
// size limit; the dialogs' filters and names; distances between positions; the log level.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "io/DesktopFileDrop.h"
#include "io/DropOnEngineCtrl.h"
#include "io/DropOnEngineTarget.h"
#include "io/GpsTools.h"
#include "io/LogManager.h"
#include "io/NativePanels.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/desktop/FakeDesktopServices.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture2D.h"
#include "platform/resources/ImageCodec.h"
#include "platform/ui/Image.h"
#include "support/TestSupport.h"

namespace {

using Quorvel::IO::DropOnEngineCtrl;
using Quorvel::IO::DroppedContent;

// Records every notification it gets.
class Recorder : public Engine::ComponentOf<Recorder>, public Quorvel::IO::ExternalDragReceiver {
public:
    std::vector<std::string> calls;
    std::vector<DroppedContent> contents;
    void OnExternalDragOver(const Engine::Vector3&) override { calls.push_back("over"); }
    void OnExternalDragCancel(const std::optional<Engine::Vector3>&) override { calls.push_back("cancel"); }
    void OnExternalDragFilesToExpect(int count) override { calls.push_back("expect " + std::to_string(count)); }
    void OnExternalDragFileName(const std::string& name) override { calls.push_back("name " + name); }
    void OnExternalDragFileExtension(const std::string& extension) override { calls.push_back("extension " + extension); }
    void OnExternalDragEnd(const DroppedContent& content) override {
        calls.push_back("end");
        contents.push_back(content);
    }
    void OnExternalDragAllFilesReceived() override { calls.push_back("all"); }
};

std::string Base64(const std::vector<std::uint8_t>& bytes) {
    static const char* digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::uint32_t n = (bytes[i] << 16) | (i + 1 < bytes.size() ? bytes[i + 1] << 8 : 0) | (i + 2 < bytes.size() ? bytes[i + 2] : 0);
        out += digits[(n >> 18) & 63];
        out += digits[(n >> 12) & 63];
        out += i + 1 < bytes.size() ? digits[(n >> 6) & 63] : '=';
        out += i + 2 < bytes.size() ? digits[n & 63] : '=';
    }
    return out;
}

TEST(DropMappingTest, PagePositionsBecomeScreenPoints) {
    struct Case { const char* position; float x; float y; };
    // The page counts y from the top, the screen from the bottom; a page of 800 x 600 drawn on a
    // 1600 x 1200 screen doubles.
    const Case cases[] = {{"100,50,800,600", 200.0f, 1100.0f}, {"100,50", 100.0f, 1150.0f}, {"100,50,0,600", 100.0f, 1150.0f},
                          {"abc,50,800,600", 0.0f, 1100.0f}, {"", 0.0f, 1200.0f}, {"12.5,7.5,1600,1200", 12.5f, 1192.5f}};
    for (const Case& c : cases) {
        const Engine::Vector3 point = DropOnEngineCtrl::PageToScreen(c.position, 1600.0f, 1200.0f);
        EXPECT_FLOAT_EQ(point.x, c.x) << c.position;
        EXPECT_FLOAT_EQ(point.y, c.y) << c.position;
        EXPECT_EQ(point.z, 0.0f);
    }
}

class DropTest : public testing::Test {
protected:
    DropTest() {
        Engine::SceneObject* target = runtime.CreateObject("Target");
        recorder = target->AddComponent<Recorder>();
        Engine::SceneObject* child = runtime.CreateObject("Child", target);
        below = child->AddComponent<Recorder>();
        ctrl = runtime.CreateObject(DropOnEngineCtrl::kObjectName)->AddComponent<DropOnEngineCtrl>();
        ctrl->targetObject = Engine::Ref<Engine::SceneObject>(target);
        ctrl->plainTextFileExtensions = {"txt"};
    }
    void SendFile(const std::string& name, const std::string& type, const std::vector<std::uint8_t>& bytes) {
        const std::string data = name + ";size=" + std::to_string(bytes.size()) + ";data:" + type + ";base64," + Base64(bytes);
        // The page sends it in pieces.
        for (std::size_t at = 0; at < data.size(); at += 7) ctrl->ExternalDragDataChunk(data.substr(at, 7));
        ctrl->ExternalDragEnd("10,10,100,100");
    }

    Engine::Runtime runtime;
    Recorder* recorder = nullptr;
    Recorder* below = nullptr;
    DropOnEngineCtrl* ctrl = nullptr;
};

TEST_F(DropTest, FilesArriveAsTextImageOrBytesAndTheDropEndsOnce) {
    Engine::Picture picture(3, 2);
    for (std::size_t i = 0; i < picture.pixels.size(); ++i) picture.pixels[i] = static_cast<std::uint8_t>(i * 9);
    const auto png = Engine::ImageCodec::EncodePng(picture).bytes;
    ctrl->ExternalDroppedFilesCount(3);
    SendFile("notes.TXT", "application/octet-stream", {'s', 'a', 'l', 'u', 't'});
    SendFile("photo.png", "image/png", png);
    SendFile("plan.pdf", "application/pdf", {1, 2, 3, 4});
    EXPECT_EQ(recorder->calls, (std::vector<std::string>{"expect 3", "name notes.TXT", "extension txt", "end", "name photo.png", "extension png",
                                                         "end", "name plan.pdf", "extension pdf", "end", "all"}));
    EXPECT_EQ(below->calls, recorder->calls);  // the object and everything below it
    ASSERT_EQ(recorder->contents.size(), 3u);
    EXPECT_EQ(recorder->contents[0].kind, DroppedContent::Kind::Text);
    EXPECT_EQ(recorder->contents[0].text, "salut");
    EXPECT_EQ(recorder->contents[1].kind, DroppedContent::Kind::Image);
    EXPECT_EQ(recorder->contents[1].image.pixels, picture.pixels);
    EXPECT_EQ(recorder->contents[2].kind, DroppedContent::Kind::Bytes);
    EXPECT_EQ(recorder->contents[2].bytes, (std::vector<std::uint8_t>{1, 2, 3, 4}));
}

TEST_F(DropTest, ADropWithoutDataIsACancellationAndOversizedDataIsDropped) {
    ctrl->ExternalDroppedFilesCount(1);
    ctrl->ExternalDragEnd("5,5");
    EXPECT_EQ(recorder->calls, (std::vector<std::string>{"expect 1", "cancel"}));
    recorder->calls.clear();
    ctrl->maxFileSizeInMB = 1;
    ctrl->ExternalDroppedFilesCount(1);
    ctrl->ExternalDragDataChunk(std::string(2 * 1024 * 1024, 'A'));
    EXPECT_TRUE(ctrl->base64String.empty());
    // The file's later chunks are refused too: they would arrive as its broken tail.
    ctrl->ExternalDragDataChunk("QUJD");
    EXPECT_TRUE(ctrl->base64String.empty());
    ctrl->ExternalDragEnd("5,5");
    EXPECT_EQ(recorder->calls, (std::vector<std::string>{"expect 1", "cancel"}));
    // The next file of a later drag is taken again.
    recorder->calls.clear();
    ctrl->ExternalDroppedFilesCount(1);
    ctrl->ExternalDragDataChunk("notes.txt;data:text/plain;base64,c2FsdXQ=");
    ctrl->ExternalDragEnd("5,5");
    ASSERT_FALSE(recorder->contents.empty());
    EXPECT_EQ(recorder->contents.back().text, "salut");
}

TEST_F(DropTest, DesktopDropsReadFilesByTheirPathAndPassOnlyTheName) {
    TestSupport::TempDir temp;
    TestSupport::WriteTextFile(temp / "notes.txt", "bonjour");
    std::ofstream(temp / "big.bin", std::ios::binary) << std::string(2 * 1024 * 1024 + 1, 'x');
    auto* drop = ctrl->GetObject()->AddComponent<Quorvel::IO::DesktopFileDrop>();
    ctrl->maxFileSizeInMB = 2;
    drop->Drop({{(temp / "notes.txt").string(), Engine::Vector2(4, 4)}, {(temp / "big.bin").string(), Engine::Vector2(4, 4)},
                {(temp / "missing.png").string(), Engine::Vector2(4, 4)}});
    ASSERT_EQ(recorder->contents.size(), 1u);
    EXPECT_EQ(recorder->contents[0].fileName, "notes.txt");
    EXPECT_EQ(recorder->contents[0].text, "bonjour");
    EXPECT_EQ(recorder->calls.front(), "expect 3");
    EXPECT_EQ(recorder->calls.back(), "all");  // the refused files still end the drop
}

TEST_F(DropTest, ADroppedImageBecomesTheTargetsPicture) {
    Engine::SceneObject* photo = runtime.CreateObject("Photo");
    auto* image = photo->AddComponent<Engine::Image>();
    auto* target = photo->AddComponent<Quorvel::IO::DropOnEngineTarget>();
    target->imageTarget = Engine::Ref<Engine::Image>(image);
    target->maxImageSide = 4;
    int loaded = 0;
    target->onNewFileLoaded.AddListener([&loaded] { ++loaded; });
    ctrl->targetObject = Engine::Ref<Engine::SceneObject>(photo);
    runtime.Step(0.02f);
    ctrl->ExternalDroppedFilesCount(1);
    SendFile("jardin.png", "image/png", Engine::ImageCodec::EncodePng(Engine::Picture(8, 6)).bytes);
    EXPECT_EQ(loaded, 1);
    ASSERT_TRUE(image->sprite && image->sprite->texture);
    EXPECT_EQ(image->sprite->name, "userPhoto_jardin.png");
    EXPECT_EQ(image->sprite->texture->GetWidth(), 4);
    EXPECT_EQ(image->sprite->texture->GetHeight(), 3);
}

TEST(NativePanelsTest, FiltersAndNamesOfTheDialogs) {
    const auto open = Quorvel::IO::NativePanels::OpenFilter({"jpg", "png"});
    EXPECT_EQ(open.label, "Compatible Files (*.jpg, *.png)");
    EXPECT_EQ(open.patterns, (std::vector<std::string>{"*.jpg", "*.png"}));
    EXPECT_EQ(Quorvel::IO::NativePanels::OpenFilter({}).label, "All Files (*.*)");
    EXPECT_EQ(Quorvel::IO::NativePanels::SaveFilter("png").label, "PNG File (*.png)");
    EXPECT_EQ(Quorvel::IO::NativePanels::SaveFilter("").label, "Text File (*.txt)");
    struct Case { const char* chosen; const char* extension; const char* path; };
    const Case cases[] = {{" /tmp/plan \n", "png", "/tmp/plan.png"}, {"/tmp/plan.png", "png", "/tmp/plan.png"}, {"", "png", ""}, {"/tmp/notes", "", "/tmp/notes.txt"}};
    for (const Case& c : cases) EXPECT_EQ(Quorvel::IO::NativePanels::WithExtension(c.chosen, c.extension), c.path) << c.chosen;

    auto desktop = std::make_shared<Engine::FakeDesktopServices>();
    desktop->saveAnswers = {"/home/a/devis"};
    desktop->messageAnswer = Engine::MessageAnswer::No;
    Engine::DesktopServices::SetCurrent(desktop);
    EXPECT_EQ(Quorvel::IO::NativePanels::SaveFileDialog("", "pdf"), "/home/a/devis.pdf");
    EXPECT_EQ(desktop->requests.back().detail, "Untitled");
    EXPECT_EQ(Quorvel::IO::NativePanels::OpenFileDialog({"jpg"}), "");  // cancelled
    EXPECT_EQ(Quorvel::IO::NativePanels::SetMessageBox("Supprimer ?", "SUPPRIMER", Quorvel::IO::NativePanels::MessageButtons::YesNo),
              Quorvel::IO::NativePanels::NO_PRESSED);
    EXPECT_TRUE(Quorvel::IO::NativePanels::isFinished);
    Engine::DesktopServices::SetCurrent(nullptr);
}

TEST(GpsToolsTest, OneDegreeOfLatitudeIsAbout111195Metres) {
    using Quorvel::Tools::GpsTools;
    EXPECT_NEAR(GpsTools::GetDistance({2.35f, 48.0f}, {2.35f, 49.0f}), 111195.0, 1.0);
    EXPECT_NEAR(GpsTools::GetDistance({0.0f, 0.0f}, {1.0f, 0.0f}), 111195.0, 1.0);  // along the equator too
    EXPECT_NEAR(GpsTools::GetDistance({10.0f, 60.0f}, {11.0f, 60.0f}), 111195.0 * 0.5, 40.0);
    EXPECT_EQ(GpsTools::GetDistance({5.0f, 45.0f}, {5.0f, 45.0f}), 0.0);
    GpsTools::lastKnownPosition.reset();
    EXPECT_EQ(GpsTools::GetDistanceFromUser({5.0f, 45.0f}), -1.0);
}

TEST(LogManagerTest, TheLevelLetsThroughWhatItNames) {
    struct Case { Quorvel::IO::LogType type; bool info; bool warning; };
    const Case cases[] = {{Quorvel::IO::LogType::Log, true, true}, {Quorvel::IO::LogType::Warning, false, true}, {Quorvel::IO::LogType::Error, false, false}};
    for (const Case& c : cases) {
        Quorvel::IO::LogManager::Apply(c.type);
        EXPECT_EQ(Engine::Log::PassesFilter(Engine::Log::Level::Info), c.info);
        EXPECT_EQ(Engine::Log::PassesFilter(Engine::Log::Level::Warning), c.warning);
        EXPECT_TRUE(Engine::Log::PassesFilter(Engine::Log::Level::Error));
    }
    Quorvel::IO::LogManager::Apply(Quorvel::IO::LogType::Log);
}

}  // namespace
