/*
 * Lays out the exit window on a popup shell and connects each of its two buttons to a click sound
 * and to one action of the window, all before the root is hidden.
 */
#include "Scene/ExitWindowBuilder.h"

#include "CodeBase/Catalogs/SoundCatalog.h"
#include "CodeBase/Game/GeneralAudioSource.h"
#include "CodeBase/Gameplay/Services/InputService.h"

#include "CodeBase/UI/ButtonClickSound.h"
#include "CodeBase/UI/ExitWindow.h"
#include "Scene/UiKit.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"

namespace Pomrel::Scene {

UI::ExitWindow& ExitWindowBuilder::Build(tb::GameObject& popups, const UiKit& kit) {
    // The gallery passes true here and then uses shell.Close; this window wires up no close
    // button, only the two below.
    PopupShell shell = kit.Popup(popups, "ExitWindow", {860, 700}, "Leaving?", false);
    auto& window = shell.Root.AddComponent<UI::ExitWindow>();
    auto& click = shell.Root.AddComponent<UI::ButtonClickSound>();
    kit.Label(shell.Body, "Question", UiRect::At({0.5f, 1}, {0, -10}, {700, 150}),
              "Your finished pictures stay in the gallery.", UiKit::Body);
    // Anchored to opposite lower corners, the two buttons take 700 of the window's 860 width,
    // leaving at most 160 for the gap and the margins.
    tb::ui::Button& stay =
        kit.PillButton(shell.Body, "ExitContinueButton", UiRect::At({0, 0}, {0, 0}, {350, 150}),
                       UiPalette::GreenButton, "Stay");
    tb::ui::Button& quit = kit.PillButton(
        shell.Body, "ExitQuitButton", UiRect::At({1, 0}, {0, 0}, {350, 150}), UiPalette::CoralButton, "Quit");
    stay.OnClick.AddPersistentListener(click, &UI::ButtonClickSound::Play);
    stay.OnClick.AddPersistentListener(window, &UI::ExitWindow::Continue);
    quit.OnClick.AddPersistentListener(click, &UI::ButtonClickSound::Play);
    quit.OnClick.AddPersistentListener(window, &UI::ExitWindow::Exit);
    shell.Root.SetActive(false);
    return window;
}

}  // namespace Pomrel::Scene
