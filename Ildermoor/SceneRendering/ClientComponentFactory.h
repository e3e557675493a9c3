// The client's component factory. A static registrar in
// ClientComponentFactory.cpp installs it, with the decoration of entity
// descriptors (EntityDecoration.h), as the client hooks
// (Components/ClientHooks.h): every program that links this folder has both
// before main.
//
// makeClientComponent makes, without owner and owned by the caller:
//   10 cp::ClientScripts, 207 cp::ClientControlUnit, 10000 cp::PlanMesh,
//   10001 cp::TurretMesh, 10002 cp::ShieldMesh, 10003 cp::WeaponMesh,
//   10004 cp::HangarDoorMesh, 10300 cp::BlockExplosions,
//   10304 cp::WeaponFireGlow, 10500 cp::Rotation, 10502 cp::ShadowMap,
//   10503 cp::EffectNotifier, 11000 cp::UINotifier, 11002 cp::Tooltip;
//   the sound components 10201 to 10204 through their makers
//   (Components/ClientComponentMakers.h), null while one has none;
//   null for every other id, so that cp::createComponent falls back to the
//   logic class.
//
// Threads: no state of its own; any thread. A new cp::ShadowMap makes its
// placeholder depth texture at once, so it belongs to the thread of the GL
// context.
#pragma once

namespace cp
{

class BaseComponent;

BaseComponent* makeClientComponent(int type);

} // namespace cp
