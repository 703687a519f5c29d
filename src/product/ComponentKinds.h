#pragma once
// Registers, with Engine::ComponentKinds, the component kinds of the product model and of every
// folder it builds on, under the names the screen wiring and the templates use ("Product",
// "BoxCollider", ...): each library's own registration (mesh, render, physics, animation,
// geometry), the product model's kinds, and the builders of the kinds a template can carry
// (TemplateComponentBuilders).
//
// The app calls it at start-up, tests that look kinds up by name call it in their set-up (a reset
// of static state empties the table). Calling it again changes nothing. Folders above the
// product model register their own kinds next to it when their wiring names them.
namespace Configuration {

void RegisterComponentKinds();

}  // namespace Configuration
