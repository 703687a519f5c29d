#pragma once
// Registers the geometry folder's component kinds with Engine::ComponentKinds (application
// group): "Assembly", "ComponentOperator". Calling it again changes nothing.
namespace Quorvel::Tools {

void RegisterGeometryKinds();

}  // namespace Quorvel::Tools
