#pragma once
// The screen components that scene data and templates may name, registered with
// Engine::ComponentKinds (finders and builders). Settings of the builders:
//   "LinkScene"          linked (bool), linkedScene (text), linkedSceneIndex (number)
//   "LinkUIToParameter"  codedTextTemplate, bundleVersionCode (texts); shown in the object's Text
//   "TriggerEvents", "Trigger2DEvent", "WebView", "ScrollRectByPlatform", "EditorSceneTools"   none
//   "AutoActivateID"     idToActivate (text), toggleParent (path below the object, "A/B")
namespace Configurator {

void RegisterUiKinds();

}  // namespace Configurator
