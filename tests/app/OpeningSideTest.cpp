// "Inverser le sens d'ouverture" on the workspace's list: the picked gate is mirrored (its handle goes to
// the other leaf), which the picture shows, and a second tap puts it back as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "AppProcess.h"
#include "platform/resources/ImageCodec.h"
#include "support/GlRequirement.h"
#include "support/TestSupport.h"

namespace {

std::vector<std::uint8_t> Bytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Pixels that differ clearly (more than a rounding of the light) between two pictures.
int ChangedPixels(const Engine::Picture& a, const Engine::Picture& b) {
    if (a.width != b.width || a.height != b.height) return -1;
    int changed = 0;
    for (std::size_t i = 0; i + 3 < a.pixels.size(); i += 4) {
        int largest = 0;
        for (std::size_t c = 0; c < 3; ++c) largest = std::max(largest, std::abs(a.pixels[i + c] - b.pixels[i + c]));
        changed += largest > 24;
    }
    return changed;
}

TEST(OpeningSide, InverserLOuvertureMirrorsThePickedGateAndASecondTapPutsItBack) {
    TestSupport::TempDir data;
    const auto shot = [&data](const char* name) { return (data / name).string(); };
    const std::string script = "wait-idle\ntap-text Nouveau projet\ntype Maison\ntap-text Créer\nwait-idle\n"
                               "tap-text Catalogue\ntap-text Portail battant Lisse\nwait-idle\ntap-text Ajouter au projet\nwait-idle\n"
                               "tap-text 1. Portail battant Lisse\nframes 60\nscreenshot " + shot("picked.png") +
                               "\nframes 3\nscreenshot " + shot("still.png") +
                               "\ntap-text Inverser le sens d'ouverture\nframes 3\nscreenshot " + shot("inverted.png") +
                               "\ntap-text Inverser le sens d'ouverture\nframes 3\nscreenshot " + shot("back.png") +
                               // Reversed once more and saved.
                               "\ntap-text Inverser le sens d'ouverture\nframes 3\ntap-text Enregistrer\nframes 2\n";
    TestSupport::WriteTextFile(data / "script.txt", script);
    const AppTest::ProcessResult run =
        AppTest::RunApp("--size 640x360 --data-dir " + data.Path().string() + " --script " + (data / "script.txt").string());
    if (AppTest::Contains(run.output, "no OpenGL context")) SKIP_OR_FAIL_WITHOUT_GL("no OpenGL context on this machine: " + run.output);
    ASSERT_EQ(run.exitCode, 0) << run.output.substr(run.output.size() > 4000 ? run.output.size() - 4000 : 0);
    std::vector<Engine::Picture> pictures;
    for (const char* name : {"picked.png", "still.png", "inverted.png", "back.png"}) {
        const Engine::DecodedImage decoded = Engine::ImageCodec::Decode(Bytes(data / name));
        ASSERT_TRUE(decoded.Succeeded()) << name << ": " << decoded.error;
        pictures.push_back(decoded.image);
    }
    // Nothing changes by itself between two frames; the mirror moves the handle and the leaves'
    // shading; twice mirrored is the gate as it was.
    const int still = ChangedPixels(pictures[0], pictures[1]);
    const int inverted = ChangedPixels(pictures[0], pictures[2]);
    const int back = ChangedPixels(pictures[0], pictures[3]);
    EXPECT_LE(still, 4);
    EXPECT_GT(inverted, 40) << "still " << still;
    EXPECT_LE(back, 4 + inverted / 20) << "inverted " << inverted;
    // The record keeps the mirror in the sign of the x scale.
    const auto project = data / "Projects" / "Maison" / "project.xml";
    const std::string saved = TestSupport::ReadTextFile(project);
    EXPECT_NE(saved.find("<x>-1</x>"), std::string::npos) << saved;

    // Reopened from Accueil the gate is still reversed: reversing it again and saving writes the
    // plain side.
    TestSupport::WriteTextFile(data / "reopen.txt", "wait-idle\ntap-text Maison\ntap-text Ouvrir\nwait-idle\nframes 30\n"
                                                    "tap-text 1. Portail battant Lisse\nframes 3\n"
                                                    "tap-text Inverser le sens d'ouverture\nframes 3\ntap-text Enregistrer\nframes 2\n");
    const AppTest::ProcessResult reopened =
        AppTest::RunApp("--size 640x360 --data-dir " + data.Path().string() + " --script " + (data / "reopen.txt").string());
    ASSERT_EQ(reopened.exitCode, 0) << reopened.output.substr(reopened.output.size() > 4000 ? reopened.output.size() - 4000 : 0);
    const std::string resaved = TestSupport::ReadTextFile(project);
    EXPECT_EQ(resaved.find("<x>-1</x>"), std::string::npos) << resaved;
    EXPECT_NE(resaved.find("<productReference>PortailLisse</productReference>"), std::string::npos) << resaved;
}

}  // namespace
