// "Envoyer" on a capture: the picture is kept, then attached to a mail; without a mail program
// its folder is shown, and without that either (the browser) it stays kept and the user is told.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Runtime.h"
#include "platform/desktop/FakeDesktopServices.h"
#include "platform/resources/Picture.h"
#include "platform/resources/StorageRoots.h"
#include "project/Dialogs.h"
#include "support/TestSupport.h"

namespace {

// Runs the same capture against three kinds of desktop. The steps are tried in order, mail and
// then folder, and the second is asked for only if the first fails.
TEST(SendScreenshot, ThePictureIsKeptThenMailedOrItsFolderShown) {
    struct Case {
        std::string what;
        // An empty text means that the fake desktop accepts the request; any other text is the
        // error it answers with.
        std::string mailError, showError;
        std::vector<std::string> requests;
        bool notice;
    };
    const std::vector<Case> cases = {
        {"a mail program takes it", "", "", {"mail"}, false},
        {"no mail program: its folder is shown", "no mail", "", {"mail", "show"}, true},
        {"neither (the browser): it stays kept", "no mail", "no file manager", {"mail", "show"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestSupport::TempDir temp;
        // Set before the dialogs exist, so that what they store goes to the temporary folder.
        Engine::StorageRoots::SetPersistentDataRoot(temp.Path().string());
        auto desktop = std::make_shared<Engine::FakeDesktopServices>();
        desktop->mailError = c.mailError;
        desktop->showError = c.showError;
        // The current desktop is shared by the whole process, so it is replaced before the dialogs
        // can use it and reset at the end of each case.
        Engine::DesktopServices::SetCurrent(desktop);
        {
            // The inner block destroys the runtime and its dialogs before the desktop is reset
            // below.
            Engine::Runtime runtime;
            auto* dialogs = runtime.CreateObject("Dialogs")->AddComponent<Configurator::Dialogs>();
            dialogs->imageDestinationFolder = (temp / "scr").string();
            std::vector<std::string> notices, errors;
            dialogs->onNotice.AddListener([&notices](const std::string& text) { notices.push_back(text); });
            dialogs->onError.AddListener([&errors](const std::string& text) { errors.push_back(text); });
            auto shot = std::make_shared<Engine::Picture>(32, 24);
            for (std::size_t i = 0; i < shot->pixels.size(); ++i) shot->pixels[i] = static_cast<std::uint8_t>(i % 251);
            dialogs->scrShot = shot;
            dialogs->SendScreenshotByMail();
            // Sending runs over several frames. The loop gives it at most six and stops once it is
            // idle; the two extra steps leave room for what follows, such as the notice.
            for (int i = 0; i < 6 && dialogs->IsBusy(); ++i) runtime.Step(1.0f / 60.0f);
            runtime.Step(1.0f / 60.0f);
            runtime.Step(1.0f / 60.0f);

            ASSERT_FALSE(dialogs->lastImagePath.empty());
            EXPECT_TRUE(std::filesystem::exists(dialogs->lastImagePath)) << "the picture is kept in every case";
            std::vector<std::string> kinds;
            for (const auto& request : desktop->requests) kinds.push_back(request.kind);
            EXPECT_EQ(kinds, c.requests);
            ASSERT_FALSE(desktop->requests.empty());
            // The mail must carry the kept file itself, so saving has to come before the mail
            // request.
            EXPECT_EQ(desktop->requests[0].attachment, dialogs->lastImagePath);
            // The folder is shown, not the file, and only the cases where the mail failed have
            // this second request.
            if (kinds.size() > 1) EXPECT_EQ(desktop->requests[1].detail, (temp / "scr").string());
            EXPECT_EQ(!notices.empty(), c.notice);
            // The front() after << is evaluated only if the check fails, so it is not called on an
            // empty list.
            EXPECT_TRUE(errors.empty()) << errors.front();
        }
        Engine::DesktopServices::SetCurrent(nullptr);
    }
}

}  // namespace
