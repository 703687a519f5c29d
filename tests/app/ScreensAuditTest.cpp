// The layout check a scripted run makes (layout-check): each kind of fault is found in a small
// interface built for it and a sound one passes; then every screen and dialog of the app, walked
// through its buttons at a laptop's and at a tablet's size, passes it.
#include "screens/LayoutAudit.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "AppProcess.h"
#include "Look.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneObject.h"
#include "platform/input/Input.h"
#include "platform/input/InputState.h"
#include "platform/input/ScriptedInput.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture2D.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "screens/Kit.h"
#include "support/TestSupport.h"

namespace {

using namespace Engine;

// A 1920 x 1080 screen, so that interface units are pixels.
class LayoutAuditTest : public testing::Test {
public:
    // The names given here are part of the test data, since the expected faults quote paths such
    // as UImain/Panel/OK. Renaming an object or adding a level between them breaks those
    // expectations.
    void SetUp() override {
        Input::SetSource(input_);
        Input::Install(runtime_);
        Input::State().Feed(InputEvent::ScreenSize(1920, 1080, 96));
        canvas_ = CreateObject("UI");
        canvas_->AddComponent<Canvas>();
        auto* scaler = canvas_->AddComponent<CanvasScaler>();
        scaler->uiScaleMode = ScaleMode::ScaleWithScreenSize;
        // The sizes in the cases and in messages such as "120 x 40" hold only while this
        // resolution equals the screen size fed above, which keeps the scale at 1.
        scaler->referenceResolution = App::Look::kReferenceResolution;
        panel_ = App::Kit::Fill("Panel", App::Kit::Fill("UImain", canvas_));
        // A light panel, as the screens' captions stand on.
        App::Kit::Backdrop(panel_, App::Look::kBar, false);
        // One frame runs so that the screen size and the canvas scale have taken effect before a
        // case adds to the panel.
        runtime_.Step(1.0f / 60.0f);
    }

    // Positions count from the middle of the panel, with y upwards. At {900, 0} a button 320 wide
    // spans 1700 to 2020 on a screen 1920 wide and so crosses its right edge.
    Button* AddButton(const std::string& caption, Vector2 position, Vector2 size) {
        return App::Kit::AddButton(panel_, caption, {0.5f, 0.5f}, position, size, App::Look::kButton);
    }

    // A picture (a texture of its own, not one of the plain shapes) in the middle of the screen.
    SceneObject* AddPhoto() {
        SceneObject* photo = CreateObject("Photo", panel_);
        App::Kit::Place(photo, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 300});
        App::Kit::Backdrop(photo, Color::White(), false)->sprite = Sprite::Create(std::make_shared<Texture2D>(4, 3, "Photo"));
        return photo;
    }

    // The caption is stretched over its whole parent, so the parent passed in decides what it
    // stands on: the bare photo or a plate.
    void AddCaption(SceneObject* parent) {
        App::Kit::Caption(parent, "Maison Durand", 32, App::Look::kTitle, TextAnchor::MiddleCenter, true, {0, 0}, {1, 1}, {0.5f, 0.5f},
                          {0, 0}, {0, 0});
    }

    // A menu entry's "selected" mark in a bright blue over the whole button, drawn after the
    // caption unless moved first.
    Image* AddSelectedMark() {
        // The button makes its caption first, so the mark added below becomes a later sibling and
        // is drawn over it. The image is returned so that a case can move, fade or reshape the
        // mark.
        Button* button = AddButton("Gris anthracite", {0, 0}, {320, 120});
        SceneObject* mark = CreateObject("Selected", button->GetObject());
        App::Kit::Place(mark, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
        auto* image = mark->AddComponent<Image>();
        // White on this blue has a contrast of about 1.05 / 0.274, or 3.8:1, which falls short of
        // the usual 4.5:1.
        image->color = Color(0.0f, 0.55f, 0.73f, 1.0f);
        return image;
    }

    Runtime runtime_;
    std::shared_ptr<ScriptedInput> input_ = std::make_shared<ScriptedInput>();
    SceneObject* canvas_ = nullptr;
    // The panel lasts through all the cases of a test. Only its children are destroyed between
    // them, so this pointer stays valid.
    SceneObject* panel_ = nullptr;
};

std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

// The cases share one runtime and one canvas, so the loop at the end clears what the last case
// built before it builds the next. A faulty case must yield exactly one line, so each layout is
// made sound in every respect but the one it is about.
TEST_F(LayoutAuditTest, EachKindOfFaultIsFoundAndASoundLayoutPasses) {
    struct Case {
        const char* name;
        // The fixture is passed in because the lambdas capture nothing. Its members are public for
        // the same reason: a test body, being in a derived class, could not reach protected
        // members through a reference to the base.
        std::function<void(LayoutAuditTest&)> build;
        const char* fault;  // the start of the one line expected; "" for none
    };
    const std::vector<Case> cases = {
        {"two buttons side by side", [](LayoutAuditTest& t) {
             // The buttons span -360 to -40 and 40 to 360, which leaves a gap of 80 between them.
             t.AddButton("Ouvrir", {-200, 0}, {320, 88});
             t.AddButton("Fermer", {200, 0}, {320, 88});
         }, ""},
        {"a button under a fingertip", [](LayoutAuditTest& t) {
             // With a caption that reads, so that only its height is at fault.
             t.AddButton("OK", {0, 0}, {120, 40})->GetObject()->GetComponentInChildren<Text>(true)->fontSize = 24;
         }, "small target: UImain/Panel/OK is 120 x 40"},
        {"buttons over each other", [](LayoutAuditTest& t) {
             // The centres are only 100 apart for a width of 320, so the two share a strip 220
             // wide, from -60 to 160.
             t.AddButton("Ouvrir", {0, 0}, {320, 88});
             t.AddButton("Fermer", {100, 0}, {320, 88});
         }, "overlap: UImain/Panel/Ouvrir and UImain/Panel/Fermer"},
        {"a description taller than its box", [](LayoutAuditTest& t) {
             // At size 24 a box 40 high has room for one line, while this sentence needs several
             // at a width of 300.
             App::Kit::Caption(t.panel_, "Deux vantaux en tôle pleine, 350 x 160 cm entre piliers de 220 cm.", 24, App::Look::kTitle,
                               TextAnchor::UpperCenter, false, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {300, 40});
         }, "cut off: \"Deux vantaux"},
        {"a word wider than its box", [](LayoutAuditTest& t) {
             // The box is 200 high, so height is not at fault. A single word cannot be wrapped at
             // its spaces, and at size 36 this one is wider than 120.
             App::Kit::Caption(t.panel_, "Réinitialisation", 36, App::Look::kTitle, TextAnchor::MiddleCenter, true, {0.5f, 0.5f},
                               {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {120, 200});
         }, "cut off: \"Réinitialisation\""},
        {"a caption too small to read", [](LayoutAuditTest& t) {
             // Size 20 is reported while the captions of size 24 in other cases pass, so the limit
             // lies between them. The box is roomy, which keeps a "cut off" fault from joining in.
             App::Kit::Caption(t.panel_, "Bientôt", 20, App::Look::kTitle, TextAnchor::MiddleCenter, false, {0.5f, 0.5f}, {0.5f, 0.5f},
                               {0.5f, 0.5f}, {0, 0}, {300, 60});
         }, "small text: \"Bientôt\""},
        {"grey on grey", [](LayoutAuditTest& t) {
             // The two greys have luminances of about 0.32 and 0.60, which gives a contrast near
             // 1.8:1.
             Button* button = t.AddButton("Valider", {0, 0}, {320, 88});
             button->GetObject()->GetComponent<Image>()->color = Color(0.6f, 0.6f, 0.6f, 1);
             button->GetObject()->GetComponentInChildren<Text>(true)->color = Color(0.8f, 0.8f, 0.8f, 1);
         }, "low contrast: \"Valider\""},
        {"grey on grey on a button that cannot be used", [](LayoutAuditTest& t) {
             Button* button = t.AddButton("Valider", {0, 0}, {320, 88});
             button->GetObject()->GetComponent<Image>()->color = Color(0.6f, 0.6f, 0.6f, 1);
             button->GetObject()->GetComponentInChildren<Text>(true)->color = Color(0.8f, 0.8f, 0.8f, 1);
             // The colours are those of the case before. Only this line differs, so it shows that
             // a button out of use is excused from the contrast check.
             button->SetInteractable(false);
         }, ""},
        {"a dialog's button over the screen's", [](LayoutAuditTest& t) {
             // Both buttons have the same place and size, yet nothing is reported: controls under
             // UIpopup do not count as overlapping or covering those under UImain.
             t.AddButton("Ouvrir", {0, 0}, {320, 88});
             SceneObject* dialog = App::Kit::Fill("Dialog", App::Kit::Fill("UIpopup", t.canvas_));
             App::Kit::AddButton(dialog, "Confirmer", {0.5f, 0.5f}, {0, 0}, {320, 88}, App::Look::kButton);
         }, ""},
        {"a band over a button", [](LayoutAuditTest& t) {
             // The button reaches from 360 to 440 above the middle. The band hangs 24 below the
             // top edge at 540 and is 96 high, so it spans 420 to 516 and hides the button's upper
             // 20.
             t.AddButton("Photo", {0, 400}, {220, 80});
             SceneObject* band = App::Kit::Fill("Progression", App::Kit::Fill("UIoverlay", t.canvas_));
             App::Kit::Place(band, {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -24}, {520, 96});
             App::Kit::Backdrop(band, App::Look::kTitle, false);
         }, "covered: UImain/Panel/Photo under UIoverlay/Progression"},
        {"a band clear of the buttons", [](LayoutAuditTest& t) {
             // The button now spans -40 to 40, far below the band. Its height of 80 also passes as
             // a target, where the 40 of the earlier case does not.
             t.AddButton("Photo", {0, 0}, {220, 80});
             SceneObject* band = App::Kit::Fill("Progression", App::Kit::Fill("UIoverlay", t.canvas_));
             App::Kit::Place(band, {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -24}, {520, 96});
             App::Kit::Backdrop(band, App::Look::kTitle, false);
         }, ""},
        {"a caption straight over the 3D view", [](LayoutAuditTest& t) {
             // The screen behind it is the 3D view.
             t.panel_->GetComponent<Image>()->SetEnabled(false);
             // No backdrop is added to these two groups, so with the panel's image switched off
             // nothing is left behind the caption but the 3D view.
             SceneObject* corner = App::Kit::Fill("Corner", App::Kit::Fill("UIoverlay", t.canvas_));
             App::Kit::Caption(corner, "v0.1.0", 24, App::Look::kMuted, TextAnchor::MiddleRight, false, {1, 1}, {1, 1}, {1, 1},
                               {-40, -40}, {300, 40});
         }, "no plate: \"v0.1.0\" (UIoverlay/Corner/Text) over the 3D view"},
        {"a caption over a picture", [](LayoutAuditTest& t) { t.AddCaption(t.AddPhoto()); },
         "no plate: \"Maison Durand\" (UImain/Panel/Photo/Text) over a picture"},
        {"a caption on a rounded plate over a picture", [](LayoutAuditTest& t) {
             // The plate lies inside the 400 x 300 photo and has a sprite too, but a rounded shape
             // counts as a plate and not as a picture. The caption is then judged against the
             // plate's colour.
             SceneObject* plate = CreateObject("Plate", t.AddPhoto());
             App::Kit::Place(plate, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {360, 60});
             App::Kit::Backdrop(plate, App::Look::kPanel, false)->sprite = App::Kit::RoundedSprite(360, 60, 16);
             t.AddCaption(plate);
         }, ""},
        // A selected mark drawn under the caption, not above it in the hierarchy, is what the
        // caption stands on.
        {"white on a bright selected mark", [](LayoutAuditTest& t) { t.AddSelectedMark()->GetObject()->SetAsFirstSibling(); },
         "low contrast: \"Gris anthracite\""},
        {"a selected frame round the caption", [](LayoutAuditTest& t) {
             // The mark stays above the caption here. With fillCenter off only its border is
             // drawn, so the caption still stands on the button's own colour.
             Image* frame = t.AddSelectedMark();
             frame->sprite = App::Kit::FrameSprite(7);
             frame->type = ImageType::Sliced;
             frame->fillCenter = false;
         }, ""},
        {"a selected mark faded out", [](LayoutAuditTest& t) {
             Image* mark = t.AddSelectedMark();
             // The mark goes under the caption as in the low contrast case. At alpha 0 it must be
             // ignored, so the contrast is measured against the button behind it.
             mark->SetFadeAlpha(0.0f);
             mark->GetObject()->SetAsFirstSibling();
         }, ""},
        // A scroll view: entries scrolled out of the viewport are hidden, those cut by its edge
        // are not off the screen; a viewport running off the screen is.
        {"entries scrolled past a viewport's edge", [](LayoutAuditTest& t) {
             SceneObject* view = CreateObject("Vue", t.panel_);
             App::Kit::Place(view, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {800, 200});
             // The mask clips the entries to 100 above and below the middle, and the audit has to
             // judge them by what is left after that clipping.
             view->AddComponent<RectMask>();
             SceneObject* content = CreateObject("Contenu", view);
             App::Kit::Place(content, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {800, 200});
             App::Kit::AddButton(content, "Portillons", {0.5f, 0.5f}, {0, 0}, {320, 88}, App::Look::kButton);
             // This entry spans 96 to 184, so only a strip 4 high shows in the viewport. It must
             // be reported neither as a small target nor as off the screen.
             App::Kit::AddButton(content, "Volets", {0.5f, 0.5f}, {0, 140}, {320, 88}, App::Look::kButton);
             App::Kit::AddButton(content, "Murets", {0.5f, 0.5f}, {0, 2000}, {320, 88}, App::Look::kButton);
             // Under the viewport's hidden part: not over the shown entry.
             App::Kit::AddButton(content, "Clôtures", {0.5f, 0.5f}, {0, -180}, {320, 88}, App::Look::kButton);
             // It spans -274 to -186 and so overlaps the entry above, which ends at -224. Both lie
             // wholly below the viewport's edge at -100, so no overlap is reported.
             App::Kit::AddButton(content, "Coloris", {0.5f, 0.5f}, {0, -230}, {320, 88}, App::Look::kButton);
         }, ""},
        {"a viewport running off the screen", [](LayoutAuditTest& t) {
             SceneObject* view = CreateObject("Vue", t.panel_);
             // The viewport spans 1660 to 2060 on a screen 1920 wide. Its button, from 1700 to
             // 2020, is cut by the screen and not by the mask, and the fault names the button.
             App::Kit::Place(view, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {900, 0}, {400, 200});
             view->AddComponent<RectMask>();
             App::Kit::AddButton(view, "Coloris", {0.5f, 0.5f}, {0, 0}, {320, 88}, App::Look::kButton);
         }, "off the screen: UImain/Panel/Vue/Coloris"},
        {"a control off the screen", [](LayoutAuditTest& t) { t.AddButton("OK", {3000, 0}, {40, 40}); }, ""},
        {"a control running off the screen's edge", [](LayoutAuditTest& t) { t.AddButton("Coloris", {900, 0}, {320, 88}); },
         "off the screen: UImain/Panel/Coloris"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // Going from the last child to the first keeps the remaining indices valid whether or not
        // a destroyed child leaves the list at once.
        for (int i = panel_->GetChildCount() - 1; i >= 0; --i) Destroy(panel_->GetChild(i));
        // The case of the caption over the 3D view switches this image off, and the panel outlives
        // the case, so it is switched on again for the next one.
        panel_->GetComponent<Image>()->SetEnabled(true);
        // These groups hang on the canvas beside UImain, so clearing the panel's children does not
        // reach them.
        for (const char* group : {"UIpopup", "UIoverlay"})
            if (SceneObject* added = canvas_->Find(group)) Destroy(added);
        // A frame passes between clearing and building, so that the destroyed objects are gone
        // before the new ones are made.
        runtime_.Step(1.0f / 60.0f);
        test.build(*this);
        // The new objects need a frame to be laid out before their rectangles can be measured.
        runtime_.Step(1.0f / 60.0f);
        // The audit takes no argument and finds the interface by itself, so anything left over
        // from an earlier case would show up in its result.
        const std::vector<std::string> faults = App::AuditLayout();
        if (std::string(test.fault).empty()) {
            EXPECT_TRUE(faults.empty()) << Joined(faults);
        } else {
            // This has to stop the test, because front() on an empty list is undefined. The cases
            // after a failing one are then not run.
            ASSERT_EQ(faults.size(), 1u) << Joined(faults);
            // rfind from position 0 can match only at the start of the line, so this tests a
            // prefix. The end of the message, such as measured values, stays free to change.
            EXPECT_EQ(faults.front().rfind(test.fault, 0), 0u) << faults.front();
        }
    }
}

TEST(ContrastRatio, ReferencePairs) {
    // White against black gives (1 + 0.05) / (0 + 0.05) = 21, the highest ratio there is. The next
    // line swaps the colours, since their order must not matter.
    EXPECT_NEAR(App::ContrastRatio(0, 0, 0, 1, 1, 1), 21.0f, 0.01f);
    EXPECT_NEAR(App::ContrastRatio(1, 1, 1, 0, 0, 0), 21.0f, 0.01f);
    EXPECT_NEAR(App::ContrastRatio(0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f), 1.0f, 1e-4f);
    // Mid grey #777 on white is the usual borderline: just under 4.5:1.
    const float grey = 119.0f / 255.0f;
    // This grey has a luminance of about 0.184, and 1.05 / 0.234 gives 4.48.
    EXPECT_NEAR(App::ContrastRatio(grey, grey, grey, 1, 1, 1), 4.48f, 0.02f);
}

// Every screen and dialog as a user reaches it, checked where it is shown.
class ScreensAudit : public testing::TestWithParam<const char*> {};

// The whole walk is one script in one process, run once for each window size, so every step relies
// on the screen the step before it left. A new step must return to where the next one starts.
TEST_P(ScreensAudit, EveryScreenAndDialogPassesTheLayoutCheck) {
    TestSupport::TempDir data;
    // The project named here is tapped again by its name further on, and its product is kept
    // because Supprimer is answered with Annuler. After the tap on EN, buttons have to be named by
    // their English captions.
    const std::string script =
        "wait-idle\nlayout-check\n"
        "tap-text Nouveau projet\nframes 1\nlayout-check\ntype Maison Durand\ntap-text Créer\nwait-idle\nlayout-check\n"
        // The photo and sun tools say how to finish what they started.
        "tap-text Photo\nframes 1\ntap-text Terminer\nframes 1\nlog Photo editing off\n"
        "tap-text Soleil\nframes 1\nlayout-check\ntap-text Terminer\nframes 1\nlog Sun turning off\n"
        "tap-text Capture\nframes 12\nlayout-check\ntap-text Annuler\nframes 2\n"
        // No camera here: the error dialog says so in a sentence.
        "tap-text Caméra\nwait-idle\nscreen\nlog Screen: Projet + MessageDialog\nlayout-check\ntap-text Fermer\nframes 1\n"
        "tap-text Catalogue\nframes 2\n"
        "tap-text Portails battants\nframes 1\nlayout-check\ntap-text Portillons\nframes 1\nlayout-check\n"
        "tap-text Portails coulissants\nframes 1\nlayout-check\ntap-text Clôtures\nframes 1\nlayout-check\n"
        "tap-text Garde-corps\nframes 1\nlayout-check\ntap-text Brise-vue\nframes 1\nlayout-check\n"
        "tap-text Murets\nframes 1\nlayout-check\ntap-text Volets\nframes 1\nlayout-check\ntap-text Coloris\nframes 1\nlayout-check\n"
        "tap-text Portails battants\nframes 1\ntap-text Portail battant Lisse\nwait-idle\nlayout-check\n"
        "tap-text Couleurs\nframes 3\nlayout-check\ntap-text Teintes RAL\nframes 3\nlayout-check\n"
        "tap-text Ajouter au projet\nwait-idle\ntap-text 1. Portail battant Lisse\nframes 1\nlayout-check\n"
        "tap-text Supprimer\nframes 1\nlayout-check\ntap-text Annuler\n"
        "tap-text Enregistrer\nframes 1\nlayout-check\ntap-text Fermer\n"
        "tap-text Accueil\nframes 1\nlayout-check\ntap-text Maison Durand\nframes 1\nlayout-check\n"
        // Reopened: the progress band shows while its products are rebuilt.
        "tap-text Ouvrir\nframes 2\nlog elements of project Maison Durand\nlayout-check\nwait-idle\ntap-text Accueil\nframes 1\n"
        "tap-text Nouveau projet\ntype ..\ntap-text Créer\nframes 1\nlayout-check\ntap-text Fermer\n"
        "tap-text Réalité augmentée\nframes 1\nlayout-check\nback\nback\nframes 1\nlayout-check\n"
        // English captions are longer.
        "back\ntap-text Catalogue\ntap-text Portail battant Lisse\nwait-idle\ntap-text EN\nframes 2\nlayout-check\n"
        "tap-text Add to project\nwait-idle\nlayout-check\ntap-text Home\nframes 1\nlayout-check\n";
    TestSupport::WriteTextFile(data / "script.txt", script);
    const AppTest::ProcessResult run = AppTest::RunApp(std::string("--size ") + GetParam() + " --data-dir " + data.Path().string() +
                                                       " --script " + (data / "script.txt").string());
    // Only the last 6000 characters are shown. The size is tested first because it is unsigned:
    // for an output of 5000 the subtraction would wrap to a huge start, and substr would throw.
    EXPECT_EQ(run.exitCode, 0) << run.output.substr(run.output.size() > 6000 ? run.output.size() - 6000 : 0);
}

// A wood colour after a form the wood line does not offer: the menu asks, and each answer (back
// among them, which must not leave the question open over another screen) leaves the product in
// a configuration the catalogue accepts.
struct Answer {
    // A script line that is pasted into the walk at the point where the question is open.
    const char* answer;
    std::vector<const char*> expected;
    // GoogleTest finds this function by the type of its argument and names a failing case by its
    // answer, where it would otherwise print raw bytes.
    friend void PrintTo(const Answer& answer, std::ostream* out) { *out << answer.answer; }
};

class CompatibilityQuestion : public testing::TestWithParam<Answer> {};

// The walk picks the concave form first and the walnut colour second, which raises the question.
// After the answer, the screen and selections commands print the state that the expected lines are
// looked up in.
TEST_P(CompatibilityQuestion, EachAnswerLeavesAnAcceptedConfiguration) {
    TestSupport::TempDir data;
    // The first literal is wrapped in a std::string because the answer is a plain char pointer,
    // and two of those cannot be added.
    const std::string script = std::string(
                                   "wait-idle\ntap-text Catalogue\ntap-text Portail battant Lisse\nwait-idle\n"
                                   "tap-text Formes\nframes 3\ntap-text Concave (l'arc vers le bas)\nframes 3\nwait-idle\n"
                                   "tap-text ‹ Retour\nframes 2\ntap-text ‹ Retour\nframes 2\n"
                                   "tap-text Couleurs\nframes 3\ntap-text Décors bois\nframes 3\ntap-text Noyer\nframes 3\nwait-idle\n"
                                   "log Config is invalid\nlayout-check\n") +
                               GetParam().answer + "\nframes 3\nwait-idle\nscreen\nselections\n";
    TestSupport::WriteTextFile(data / "script.txt", script);
    const AppTest::ProcessResult run =
        AppTest::RunApp("--size 1280x720 --data-dir " + data.Path().string() + " --script " + (data / "script.txt").string());
    ASSERT_EQ(run.exitCode, 0) << run.output.substr(run.output.size() > 4000 ? run.output.size() - 4000 : 0);
    for (const char* line : GetParam().expected) EXPECT_TRUE(AppTest::Contains(run.output, line)) << line;
}

// Correcting keeps the new colour and changes the form to AA. Cancelling keeps the form GA and
// restores the colour RAL7016. Going back must do the same as cancelling and also end on the
// Configurateur screen without a dialog.
INSTANTIATE_TEST_SUITE_P(
    CorrectRevertAndBack, CompatibilityQuestion,
    testing::Values(
        Answer{"tap-text Corriger automatiquement", {"Auto Selecting item (formes,AA)", "Selection formes = AA", "Selection coloris = bois_noyer"}},
        Answer{"tap-text Annuler mon choix", {"RevertToValidConfiguration >> coloris:RAL7016", "Selection formes = GA", "Selection coloris = RAL7016"}},
        Answer{"back", {"RevertToValidConfiguration >> coloris:RAL7016", "Screen: Configurateur", "Selection coloris = RAL7016"}}));

INSTANTIATE_TEST_SUITE_P(LaptopAndTablet, ScreensAudit, testing::Values("1280x720", "1920x1200"));

}  // namespace
