/*
 * Declares the delegate types through which the player character tells other code about its state,
 * movement, fights, items and cinematics. All are dynamic multicast delegates, so many listeners
 * can bind to one event, Blueprints among them, and a C++ handler has to be a UFUNCTION with the
 * same parameters. The types hold no logic: the player's methods set their fields and then
 * broadcast. Changing a parameter's type, order or count breaks each bound handler and each
 * broadcast.
 */
#pragma once

#include "CoreMinimal.h"
#include "Engine/HitResult.h"
#include "Game/Damage/CorvainDamageEvent.h"
#include "Game/Enemies/EnemyTypes.h"
#include "CorvainSaveGameTypes.h"
#include "Game/Cinematics/CinematicObjectInterface.h"
#include "Game/Player/PlayerCharacterTypes.h"
#include "PlayerCharacterDelegates.generated.h"

// Classes that appear only as pointers in the signatures need no more than these declarations.
// Structs and enums come in through the includes, of which the generated header must stay last.
class ACinematicActor;
class ACollectibleBase;
class AEnemyBase;
class APlayerCharacter;
class AMeleeWeaponBase;
class APlayerGun;
class APlayerWeapon;
class UDamageType;
class UMetaModifierComponent;

// The events the player character broadcasts, by topic.

DECLARE_DYNAMIC_MULTICAST_DELEGATE(FPlayerCharacterNotifySignature);
DECLARE_DYNAMIC_MULTICAST_DELEGATE(FPlayerJumpedSignature);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FPlayerCharacterPlayerSignature, APlayerCharacter*, Player);
// This type and the next two have the same shape, but each is a type of its own; one cannot stand
// in for another in a property or parameter.
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FPlayerCharacterNewValueSignature, bool, bNewValue);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FGenericBoolSignature, bool, bNewValue);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FPlayerCharacterNewStateSignature, bool, bNewState);

// Co-op downing and revive.
DECLARE_DYNAMIC_MULTICAST_DELEGATE_FourParams(FPlayerDownedStateChangedSignature, bool, bIsDowned, APlayerCharacter*, BeingRevivedBy, bool, bIsBeingRevived, float, ReviveProgress);
// The short form for listeners that need only the state. SetDownedState raises it right after the
// full form.
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FPlayerSimpleDownedStateSignature, EDownedState, DownedState);
// The reviver's side of a revive, where the full downed signature is the side of the one being
// revived. When a revive stops, BeingRevived is null.
DECLARE_DYNAMIC_MULTICAST_DELEGATE_ThreeParams(FPlayerRevivingStateChangedSignature, bool, bIsReviving, APlayerCharacter*, BeingRevived, float, ReviveProgress);
// Raised once as a revive starts, not with each progress update.
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FPlayerBeganRevivingSignature, APlayerCharacter*, PlayerBeingRevived);
// Unlike the state change above, this still names the character when the revive stops, provided
// the caller passed it.
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FPlayerEndedRevivingSignature, APlayerCharacter*, PlayerThatWasBeingRevived);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FPlayerDeathHandlingSignature, APlayerCharacter*, Player, const FCorvainDamageEvent&, DamageEvent);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FPlayerExtraLifeSignature, UMetaModifierComponent*, MetaModifier);

// Movement.
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FPlayerDashCooldownSignature, float, CooldownProgress);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_ThreeParams(FPlayerLandedSignature, const FHitResult&, Hit, FVector, Velocity, bool, bHardLand);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FPlayerLandedOverrideSignature, const FHitResult&, Hit);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FPlayerFellOutOfWorldSignature, const UDamageType*, DmgType);
// The new value comes first, then the old one.
DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FPlayerGroundMovementChangedSignature, EGroundMovementType, NewMovementType, EGroundMovementType, OldMovementType);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FPlayerTeleportedSignature, FVector, OldLocation, FRotator, OldRotation);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FPlayerImmobilizedStateSignature, UObject*, Hazard, bool, bCaught);
// Here the old value comes first, the reverse of the movement and weapon changes. Both parameters
// have one type, so a handler that swaps them still compiles.
DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FPlayerSuitAppliedSignature, ESuitType, OldSuitType, ESuitType, NewSuitType);

// Combat.
DECLARE_DYNAMIC_MULTICAST_DELEGATE_ThreeParams(FPlayerEnemyDamagedSignature, AEnemyBase*, Enemy, const FCorvainDamageEvent&, DamageEvent, bool, bCriticalHit);
// Carries a plain actor because kills of things other than enemies are reported as well.
DECLARE_DYNAMIC_MULTICAST_DELEGATE_ThreeParams(FPlayerActorKilledSignature, AActor*, ActorKilled, const FCorvainDamageEvent&, DamageEvent, bool, bCriticalHit);
// The player who caused the stagger comes first, the staggered actor second.
DECLARE_DYNAMIC_MULTICAST_DELEGATE_ThreeParams(FActorStaggeredSignature, APlayerCharacter*, Player, AActor*, StaggeredActor, const FCorvainDamageEvent&, DamageEvent);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FPlayerHealthSacrificedSignature, float, Amount);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FPlayerDodgedEnemySignature, EEnemyTargetDodgeEventType, EventType);

// Weapons and triggers.
DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FPlayerWeaponChangedSignature, APlayerWeapon*, NewMainWeapon, APlayerWeapon*, OldMainWeapon);
// The gun and melee variants spare listeners a cast from the general weapon type, and keep its
// order of new before old.
DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FPlayerGunChangedSignature, APlayerGun*, NewMainWeapon, APlayerGun*, OldMainWeapon);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FPlayerMeleeWeaponChangedSignature, AMeleeWeaponBase*, NewMainWeapon, AMeleeWeaponBase*, OldMainWeapon);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FPlayerWeaponSignature, APlayerWeapon*, Gun);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FPlayerWeaponWaitingForReleaseSignature, APlayerWeapon*, Gun, bool, bWaiting);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FInputTriggerStateChanged, int32, NewTriggerState);

// Items.
DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FPlayerItemCollectedSignature, ACollectibleBase*, Item, bool, bManually);
// Names the bought item by its class, so a listener gets no item instance from this event.
DECLARE_DYNAMIC_MULTICAST_DELEGATE_ThreeParams(FPlayerItemBoughtSignature, UObject*, Dealer, UClass*, ItemClass, int32, Price);

// Cinematics.
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FPlayerPreStartCinematicSignature, ACinematicActor*, Cinematic);
