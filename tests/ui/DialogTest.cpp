// The two modal dialogs: shown through the screen manager the first time and by their own object
// afterwards, the title and message shown, each button running its action once and closing, and
// an action that opens the dialog again keeping it open with the new question.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/Runtime.h"
#include "platform/core/SceneObject.h"
#include "platform/core/StaticState.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/ConfirmDialog.h"
#include "ui/MessageDialog.h"
#include "ui/UserInterface.h"

namespace {

using namespace Configurator;
using Engine::SceneObject;

// A null parent places the object at the top of the scene, as for "UI"; otherwise it becomes the
// last link of the chain under its parent.
SceneObject* Panel(const std::string& name, SceneObject* parent) {
    SceneObject* object = Engine::CreateObject(name, parent);
    object->AddComponent<Engine::RectTransform>();
    return object;
}

// Fixture with the smallest screen tree the dialogs need: a main and a popup branch, both dialogs
// with their fields and buttons, and the screen manager. No test here steps a frame, so showing,
// pressing and closing must take effect within the call itself.
class Dialogs : public ::testing::Test {
protected:
    void SetUp() override {
        // The dialogs are reached through static members, so whatever an earlier test left there
        // is cleared before new ones are built.
        Engine::StaticState::ResetAll();
        SceneObject* root = Panel("UI", nullptr);
        Panel("UImain", root);
        SceneObject* popups = Panel("UIpopup", root);

        // The object takes its name from the dialog class's own constant, so the tree and the
        // class cannot drift apart if the name changes.
        confirmObject = Panel(ConfirmDialog::kPanelName, popups);
        auto* confirm = confirmObject->AddComponent<ConfirmDialog>();
        confirm->titleField = Panel("Title", confirmObject)->AddComponent<Engine::Text>();
        cancel = Panel("Cancel", confirmObject)->AddComponent<Engine::Button>();
        ok = Panel("Confirm", confirmObject)->AddComponent<Engine::Button>();
        confirm->cancelButton = cancel;
        confirm->confirmButton = ok;
        // Hidden once its fields and buttons are wired, so a test that finds it active knows that
        // showing it did that.
        confirmObject->SetActive(false);

        messageObject = Panel(MessageDialog::kPanelName, popups);
        auto* message = messageObject->AddComponent<MessageDialog>();
        message->titleField = Panel("Title", messageObject)->AddComponent<Engine::Text>();
        message->messageField = Panel("Message", messageObject)->AddComponent<Engine::Text>();
        close = Panel("Close", messageObject)->AddComponent<Engine::Button>();
        message->closeButton = close;
        messageObject->SetActive(false);

        // Created last, when both dialog panels are already in the tree and hidden.
        Engine::CreateObject("Screens")->AddComponent<UserInterface>();
    }
    void TearDown() override { Engine::StaticState::ResetAll(); }

    Engine::Runtime runtime;
    SceneObject* confirmObject = nullptr;
    SceneObject* messageObject = nullptr;
    Engine::Button* cancel = nullptr;
    Engine::Button* ok = nullptr;
    Engine::Button* close = nullptr;
};

TEST_F(Dialogs, EachConfirmButtonRunsItsOwnActionOnceAndCloses) {
    // Both passes use the same dialog object, and the counters are new in each. An action kept
    // from the first pass would therefore refer to counters that no longer exist, besides giving a
    // wrong count.
    for (const bool confirming : {true, false}) {
        int confirmed = 0, cancelled = 0;
        // The cancel action comes before the confirm action. Both are plain callables, so swapping
        // them would still compile.
        ConfirmDialog::Show("SUPPRIMER", [&] { ++cancelled; }, [&] { ++confirmed; });
        ASSERT_TRUE(confirmObject->activeSelf());
        EXPECT_EQ(ConfirmDialog::instance->titleField->text, "SUPPRIMER");
        (confirming ? ok : cancel)->Press();
        EXPECT_EQ(confirmed, confirming ? 1 : 0);
        EXPECT_EQ(cancelled, confirming ? 0 : 1);
        EXPECT_FALSE(confirmObject->activeSelf());
        EXPECT_FALSE(ConfirmDialog::IsShown());
    }
}

TEST_F(Dialogs, ConfirmWithoutActionsOnlyCloses) {
    // Null stands for no action: the press has to skip it and still close the dialog.
    ConfirmDialog::Show("Question", nullptr, nullptr);
    ok->Press();
    EXPECT_FALSE(confirmObject->activeSelf());
}

TEST_F(Dialogs, ShowingAgainWhileShownTakesTheNewTitleAndActions) {
    int first = 0, second = 0;
    ConfirmDialog::Show("Premier", nullptr, [&] { ++first; });
    // The second call replaces title and action together while the dialog is open. The single
    // press then answers "Second" only, so the first counter stays at 0.
    ConfirmDialog::Show("Second", nullptr, [&] { ++second; });
    EXPECT_EQ(ConfirmDialog::instance->titleField->text, "Second");
    ok->Press();
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

TEST_F(Dialogs, AnActionThatAsksAnotherQuestionLeavesTheDialogOpenOnIt) {
    int answered = 0;
    // The outer action calls Show from inside the press that is answering "Premier". The closing
    // that belongs to that press must not hide the new question or drop its action; the counter
    // therefore rises only at the second press, which also closes the dialog.
    ConfirmDialog::Show("Premier", nullptr, [&] { ConfirmDialog::Show("Vraiment ?", nullptr, [&] { ++answered; }); });
    ok->Press();
    ASSERT_TRUE(confirmObject->activeSelf());
    EXPECT_EQ(ConfirmDialog::instance->titleField->text, "Vraiment ?");
    ok->Press();
    EXPECT_EQ(answered, 1);
    EXPECT_FALSE(confirmObject->activeSelf());
}

TEST_F(Dialogs, ErrorMessageShowsTheErrorTitleAndClosesWithItsAction) {
    // Takes the message alone; the title is supplied by the dialog, and closing works without an
    // action.
    MessageDialog::ShowErrorMessage("Le projet n'a pas pu être enregistré.");
    ASSERT_TRUE(messageObject->activeSelf());
    EXPECT_EQ(MessageDialog::instance->titleField->text, "Erreur");
    EXPECT_EQ(MessageDialog::instance->messageField->text, "Le projet n'a pas pu être enregistré.");
    close->Press();
    EXPECT_FALSE(MessageDialog::IsShown());

    int closed = 0;
    // The same dialog is used again, so its title must change from the error title to the one
    // passed here.
    MessageDialog::Show("Info", "Texte", [&] { ++closed; });
    EXPECT_EQ(MessageDialog::instance->titleField->text, "Info");
    close->Press();
    close->Press();  // pressed on a closed dialog: nothing
    EXPECT_EQ(closed, 1);
}

TEST(DialogsAlone, WithoutDialogOrScreenManagerShowingIsLoggedAndHarmless) {
    // This test has no fixture, so it clears the static state itself; a dialog remembered from an
    // earlier test would defeat the purpose.
    Engine::StaticState::ResetAll();
    Engine::Runtime runtime;
    ConfirmDialog::Show("SUPPRIMER", nullptr, nullptr);
    MessageDialog::ShowErrorMessage("x");
    // Closing with no dialog in the scene must return quietly as well, and both dialogs must still
    // report that they are not shown.
    ConfirmDialog::Close();
    MessageDialog::Close();
    EXPECT_FALSE(ConfirmDialog::IsShown());
    EXPECT_FALSE(MessageDialog::IsShown());
    Engine::StaticState::ResetAll();
}

}  // namespace
