#include "StartInterface.h"

#include <string>

#include "Look.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "screens/Kit.h"

namespace App {

using namespace Engine;

StartInterface StartInterface::Build(const ScreensWiring& wiring) {
    StartInterface ui;
    ui.screens = Screens::Build(wiring);
    ui.canvas = ui.screens.root;
    ui.captureButton = ui.screens.captureButton;

    // Above the screens, below the dialogs.
    ui.notice = CreateObject("Notice", ui.canvas);
    ui.notice->SetSiblingIndex(ui.screens.popups->GetSiblingIndex());
    Kit::Place(ui.notice, {0, 0}, {1, 0}, {0.5f, 0}, {0, Look::kBarHeight}, {0, Look::kNoticeHeight});
    Kit::Backdrop(ui.notice, Look::kNotice, false);
    ui.noticeText = Kit::Caption(ui.notice, "", Look::kNoticeFontSize, Look::kNoticeText, TextAnchor::MiddleCenter, true, {0, 0}, {1, 1},
                                 {0.5f, 0.5f}, {0, 0}, {-64, 0});
    ui.notice->SetActive(false);
    return ui;
}

void StartInterface::ShowNotice(const std::string& message) const {
    if (!notice || !noticeText) return;
    noticeText->text = message;
    notice->SetActive(true);
    Log::Info("Notice shown: " + message);
}

}  // namespace App
