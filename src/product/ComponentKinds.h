#pragma once
// The component kinds of the program by name, for the operations that the screen wiring gives a
// kind as text (ComponentOperator::RemoveComponent and every other lookup through
// Quorvel::Tools::ComponentRegistry). The registry sits in the geometry folder, below the product
// model, so it cannot name the product's classes itself: this registers them, with the engine's
// kinds, under the names the templates use for them ("Product", "BoxCollider", ...).
//
// The app calls it at start-up, tests that look kinds up by name call it in their set-up (a reset
// of static state empties the registry). Calling it again changes nothing. Folders above the
// product model register their own kinds next to it when their wiring names them.
namespace Configuration {

void RegisterComponentKinds();

}  // namespace Configuration
