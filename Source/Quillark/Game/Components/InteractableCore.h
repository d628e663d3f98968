#pragma once

#include "CoreMinimal.h"
#include "Engine/CollisionProfile.h"
#include "Game/Components/InteractableFirstPersonData.h"
#include "Game/Components/InteractableThirdPersonData.h"
#include "Game/Components/InteractionArgs.h"
#include "UObject/WeakObjectPtr.h"

class AActor;
class AController;
class ACorvainCharacter;
class ACorvainPlayerController;
class UActorComponent;
class UInteractionManagerComponent;
class UPrimitiveComponent;
class USceneComponent;

// The collision set-up of a volume, kept whole so a custom one comes back as it was.
struct FInteractableSavedCollision
{
	FName ProfileName;
	ECollisionEnabled::Type CollisionEnabled = ECollisionEnabled::NoCollision;
	ECollisionChannel ObjectType = ECC_WorldStatic;
	FCollisionResponseContainer Responses;
};

// What an interactable component shares with its twin: the characters in its volume and their
// managers, the collision saved while it is off and its last effective state.
struct QUILLARK_API FInteractableCore
{
	TWeakObjectPtr<UActorComponent> Interactable;
	TWeakObjectPtr<UPrimitiveComponent> OverlapComponent;
	TArray<TWeakObjectPtr<ACorvainCharacter>> OverlappingCharacters;
	TArray<TWeakObjectPtr<UInteractionManagerComponent>> Managers;
	TArray<TWeakObjectPtr<const AActor>> IgnoredActors;
	TOptional<FInteractableSavedCollision> SavedCollision;
	// -1 not yet computed, 0 off, 1 on.
	int32 State = -1;

	// Registers a character (and its manager) that entered the volume.
	void AddCharacter(ACorvainCharacter* Character);
	void RemoveCharacter(ACorvainCharacter* Character);
	void RemoveInvalid();
	// Every manager forgets the interactable; the lists are emptied.
	void UnregisterAll();
	// Collision off while not enabled; known to no manager while temporarily disabled. True when
	// the effective state changed.
	bool SetInteractableCollisionEnabled(bool bEnabled, bool bTemporarilyDisabled);
	// Whether any character capsule still overlaps the volume.
	bool IsAnyCharacterInside() const;
	// The character capsules the volume overlaps now.
	TArray<ACorvainCharacter*> FindCharactersInside() const;
};

// The shared data of the two twins the checks read.
struct FInteractablePerspectiveSettings
{
	const FInteractableFirstPersonData& FirstPerson;
	const FInteractableThirdPersonData& ThirdPerson;
	bool bInteractWhenJumping = false;
};

namespace InteractableChecks
{
	// A capsule of a live character the interactables take overlaps of.
	QUILLARK_API ACorvainCharacter* AsOverlappingCharacter(AActor* OtherActor, const UPrimitiveComponent* OtherComp);
	// Whether Controller may use Component of owner Owner from its point of view.
	QUILLARK_API bool PassesPerspectiveCheck(const AController* Controller, const USceneComponent* Component, const FInteractableCore& Core,
		const FInteractablePerspectiveSettings& Settings);
	// Whether the yaw lies in the window [MinYaw, MaxYaw], either end wrapping by a turn.
	QUILLARK_API bool IsYawInWindow(float Yaw, float MinYaw, float MaxYaw);
	// Both players alive, when bRequired and the game is multiplayer.
	QUILLARK_API bool AreBothPlayersAlive(const UObject* WorldContext);
	// Whether the character capsule touches the volume (a sphere or a box; else overlapping), or
	// misses it by at most Slack.
	QUILLARK_API bool IsWithinReach(const UPrimitiveComponent* Volume, const UPrimitiveComponent* Capsule, float Slack);
	// The owner's condition components, stably by priority.
	QUILLARK_API TArray<UActorComponent*> GetSortedConditions(const AActor* Owner);
}
