// The two modal dialogs: "ConfirmDialog" (a question, "Annuler" and "Confirmer") and
// "MessageDialog" (a title, a message and "Fermer"; errors are titled "Erreur").
#include "Look.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "screens/DialogFrame.h"
#include "screens/Kit.h"
#include "screens/Screens.h"
#include "ui/ConfirmDialog.h"
#include "ui/MessageDialog.h"

namespace App {

using namespace Engine;

// Returns the full-screen panel, which carries the dialog's component and is the parent of the
// box; the box comes back through the reference, whose previous value is overwritten.
SceneObject* DialogFrame(SceneObject* popups, const std::string& name, Vector2 size, SceneObject*& box) {
    SceneObject* panel = Kit::Fill(name, popups);
    // The shade over the screen keeps taps from reaching what lies behind the dialog.
    Kit::Backdrop(panel, Color(0.03f, 0.06f, 0.10f, 0.55f));
    box = CreateObject("Box", panel);
    Kit::Place(box, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, size);
    auto* image = Kit::Backdrop(box, Look::kBar);
    // The sprite is made at the box's own size, any fraction dropped by the casts: 1000 by 420 for
    // both dialogs below.
    image->sprite = Kit::RoundedSprite(static_cast<int>(size.x), static_cast<int>(size.y), 24.0f);
    return panel;
}

void BuildDialogs(SceneObject* popups) {
    const Vector2 size{1000, 420};
    const Vector2 buttonSize{Look::kButtonWidth, Look::kButtonHeight};
    // One variable serves both dialogs: each DialogFrame call points it at a new box, so a
    // dialog's captions and buttons must be added before the next call.
    SceneObject* box = nullptr;

    SceneObject* confirm = DialogFrame(popups, Configurator::ConfirmDialog::kPanelName, size, box);
    auto* question = confirm->AddComponent<Configurator::ConfirmDialog>();
    // Hangs from the box's top edge: it covers 40 to 240 of the 420 height and is 920 wide,
    // leaving the bottom to the buttons.
    question->titleField = Kit::Caption(box, "", 40, Look::kTitle, TextAnchor::MiddleCenter, true, {0, 1}, {1, 1}, {0.5f, 1},
                                        {0, -40}, {-80, 200});
    question->cancelButton = Kit::AddButton(box, "Annuler", {0.5f, 0}, {-200, 90}, buttonSize, Look::kSecondaryButton);
    question->confirmButton = Kit::AddButton(box, "Confirmer", {0.5f, 0}, {200, 90}, buttonSize, Look::kButton);

    // From here on, box is the message dialog's.
    SceneObject* message = DialogFrame(popups, Configurator::MessageDialog::kPanelName, size, box);
    auto* dialog = message->AddComponent<Configurator::MessageDialog>();
    dialog->titleField = Kit::Caption(box, "", 40, Look::kTitle, TextAnchor::UpperCenter, true, {0, 1}, {1, 1}, {0.5f, 1},
                                      {0, -36}, {-80, 60});
    // Starts 20 below the title, which ends at 36 + 60 = 96, and runs from 116 to 266.
    dialog->messageField = Kit::Caption(box, "", 30, Look::kTitle, TextAnchor::UpperCenter, false, {0, 1}, {1, 1}, {0.5f, 1},
                                        {0, -116}, {-100, 150});
    dialog->closeButton = Kit::AddButton(box, "Fermer", {0.5f, 0}, {0, 90}, buttonSize, Look::kButton);
}

}  // namespace App
