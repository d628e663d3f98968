// The gameplay statics' player lookups: local and remote controllers, pawns and characters.
#include "CorvainGameplayStatics.h"

#include "Components/SceneComponent.h"
#include "Engine/Engine.h"
#include "Engine/LocalPlayer.h"
#include "Engine/World.h"
#include "EngineUtils.h"
#include "Game/Components/AdrenalineComponent.h"
#include "Game/Components/HealthComponent.h"
#include "Game/Components/Inventory.h"
#include "Game/Components/MetaModifierComponent.h"
#include "Game/Components/MetaModifierOwnerComponent.h"
#include "Game/Components/PlayerSanityComponent.h"
#include "Game/Components/ProficiencyComponent.h"
#include "Game/Components/SimpleAttributeComponent.h"
#include "Game/Loot/LootManager.h"
#include "Game/Player/CorvainPlayerController.h"
#include "Game/Player/FirstPersonPlayerCharacter.h"
#include "Game/Player/PlayerCharacter.h"
#include "Game/Player/ProgressManager.h"
#include "Game/Spawning/RoomOverseer.h"
#include "GameFramework/PlayerController.h"
#include "GameFramework/PlayerState.h"
#include "Kismet/GameplayStatics.h"

namespace
{
	// ReturnNull makes a context without a world a quiet null, which the lookups below turn into
	// "not found".
	const UWorld* StaticsWorld(const UObject* WorldContextObject)
	{
		return GEngine && WorldContextObject ? GEngine->GetWorldFromContextObject(WorldContextObject, EGetWorldErrorMode::ReturnNull) : nullptr;
	}

	// A controller's Player is a ULocalPlayer on the machine that drives it and a net connection
	// for a remote player on the server, so the cast tells them apart. Null counts as not local.
	bool IsLocalPlayerController(const APlayerController* Controller)
	{
		return Controller != nullptr && Cast<ULocalPlayer>(Controller->Player) != nullptr;
	}

	// The Index-th controller of the world's list for which bLocal says whether a local player drives it.
	APlayerController* FindPlayerController(const UObject* WorldContextObject, int32 Index, bool bLocal)
	{
		const UWorld* World = StaticsWorld(WorldContextObject);
		if (World == nullptr)
		{
			return nullptr;
		}
		// Counts only controllers of the wanted kind, because the increment comes last in the
		// condition. With remote, local, local and Index 1 for local ones, the first is skipped,
		// the second raises the count from 0 to 1, and the third is returned. A negative index
		// matches nothing.
		int32 Counted = 0;
		for (FConstPlayerControllerIterator It = World->GetPlayerControllerIterator(); It; ++It)
		{
			APlayerController* Controller = It->Get();
			if (Controller != nullptr && IsLocalPlayerController(Controller) == bLocal && Counted++ == Index)
			{
				return Controller;
			}
		}
		return nullptr;
	}

	// Searches in two passes: first it asks each local controller for its character through
	// GetPawn, then it looks for a locally controlled character in the world. The controller's
	// answer wins when both exist.
	template <class TCharacter, class TPawnGetter>
	TCharacter* FindLocalCharacter(const UObject* WorldContextObject, TPawnGetter GetPawn)
	{
		const UWorld* World = StaticsWorld(WorldContextObject);
		if (World == nullptr)
		{
			return nullptr;
		}
		for (FConstPlayerControllerIterator It = World->GetPlayerControllerIterator(); It; ++It)
		{
			const ACorvainPlayerController* Controller = Cast<ACorvainPlayerController>(It->Get());
			// The cast may have given null; this test rejects null too, so GetPawn is not called
			// with it.
			if (IsLocalPlayerController(Controller))
			{
				if (TCharacter* Character = GetPawn(Controller))
				{
					return Character;
				}
			}
		}
		// Reached when no local controller named a character, for instance while its pawn
		// reference is not set yet.
		for (TActorIterator<TCharacter> It(World); It; ++It)
		{
			if (It->IsLocallyControlled())
			{
				return *It;
			}
		}
		return nullptr;
	}

	// Returns the first character the predicate accepts, in actor iteration order, or null.
	// Predicates may carry state by reference, and one that always refuses turns this into a visit
	// of every character.
	template <class TCharacter, class TPredicate>
	TCharacter* FindFirstCharacter(const UObject* WorldContextObject, TPredicate Predicate)
	{
		const UWorld* World = StaticsWorld(WorldContextObject);
		if (World != nullptr)
		{
			for (TActorIterator<TCharacter> It(World); It; ++It)
			{
				if (Predicate(*It))
				{
					return *It;
				}
			}
		}
		return nullptr;
	}
}

APlayerController* UCorvainGameplayStatics::GetLocalPlayerController(const UObject* WorldContextObject, int32 PlayerIndex)
{
	return FindPlayerController(WorldContextObject, PlayerIndex, true);
}

// Unreal clients hold only their own controllers, so this finds peers on the server only. On a
// client, use the character lookups instead.
APlayerController* UCorvainGameplayStatics::GetRemotePlayerController(const UObject* WorldContextObject, int32 PlayerIndex)
{
	return FindPlayerController(WorldContextObject, PlayerIndex, false);
}

APawn* UCorvainGameplayStatics::GetLocalPlayerPawn(const UObject* WorldContextObject, int32 PlayerIndex)
{
	// The engine layer has no spectator pawns, so the pawn or spectator is the pawn.
	const APlayerController* Controller = GetLocalPlayerController(WorldContextObject, PlayerIndex);
	return Controller ? Controller->GetPawn() : nullptr;
}

APawn* UCorvainGameplayStatics::GetRemotePlayerPawn(const UObject* WorldContextObject, int32 PlayerIndex)
{
	// Lives outside the predicate so the count carries over between characters. Only characters
	// not locally controlled advance it, so index 0 is the first remote one. Searching characters
	// rather than controllers lets this work on a client too.
	int32 Counted = 0;
	return FindFirstCharacter<APlayerCharacter>(WorldContextObject, [&](const APlayerCharacter* Character) { return !Character->IsLocallyControlled() && Counted++ == PlayerIndex; });
}

ABasePlayerCharacter* UCorvainGameplayStatics::GetLocalBasePlayerCharacter(const UObject* WorldContextObject, int32 PlayerIndex)
{
	// Null also when the local pawn exists but is of another type, such as a plain engine pawn.
	return Cast<ABasePlayerCharacter>(GetLocalPlayerPawn(WorldContextObject, PlayerIndex));
}

APlayerCharacter* UCorvainGameplayStatics::GetLocalPlayerCharacter(const UObject* WorldContextObject, int32 PlayerIndex)
{
	return GetLocalThirdPersonPlayerCharacter(WorldContextObject);
}

APlayerCharacter* UCorvainGameplayStatics::GetRemotePlayerCharacter(const UObject* WorldContextObject, int32 PlayerIndex)
{
	return GetRemoteThirdPersonPlayerCharacter(WorldContextObject);
}

APlayerCharacter* UCorvainGameplayStatics::GetLocalThirdPersonPlayerCharacter(const UObject* WorldContextObject)
{
	return FindLocalCharacter<APlayerCharacter>(WorldContextObject, [](const ACorvainPlayerController* Controller) { return Controller->GetThirdPersonPawn(); });
}

APlayerCharacter* UCorvainGameplayStatics::GetRemoteThirdPersonPlayerCharacter(const UObject* WorldContextObject)
{
	const APlayerCharacter* Local = GetLocalThirdPersonPlayerCharacter(WorldContextObject);
	// Remote means "not the local one", so without a local character the answer must be null;
	// otherwise the player's own character could be taken for the peer's. With several others, the
	// first in iteration order is returned.
	return Local ? FindFirstCharacter<APlayerCharacter>(WorldContextObject, [Local](const APlayerCharacter* Character) { return Character != Local; }) : nullptr;
}

AFirstPersonPlayerCharacter* UCorvainGameplayStatics::GetLocalFirstPersonPlayerCharacter(const UObject* WorldContextObject)
{
	return FindLocalCharacter<AFirstPersonPlayerCharacter>(WorldContextObject, [](const ACorvainPlayerController* Controller) { return Controller->GetFirstPersonPawn(); });
}

AFirstPersonPlayerCharacter* UCorvainGameplayStatics::GetRemoteFirstPersonPlayerCharacter(const UObject* WorldContextObject)
{
	const AFirstPersonPlayerCharacter* Local = GetLocalFirstPersonPlayerCharacter(WorldContextObject);
	// Follows the same rule as the third-person lookup: no local character, no remote one.
	return Local ? FindFirstCharacter<AFirstPersonPlayerCharacter>(WorldContextObject, [Local](const AFirstPersonPlayerCharacter* Character) { return Character != Local; }) : nullptr;
}

APlayerCharacter* UCorvainGameplayStatics::GetClientPlayerCharacter(const UObject* WorldContextObject)
{
	return FindFirstCharacter<APlayerCharacter>(WorldContextObject, [](const APlayerCharacter* Character) { return Character->IsClient(); });
}

APlayerCharacter* UCorvainGameplayStatics::GetServerPlayerCharacter(const UObject* WorldContextObject)
{
	return FindFirstCharacter<APlayerCharacter>(WorldContextObject, [](const APlayerCharacter* Character) { return Character->IsHost(); });
}

// With a null Reference nobody is excluded and the first character found is returned.
APlayerCharacter* UCorvainGameplayStatics::GetOtherPlayerCharacter(const UObject* WorldContextObject, APlayerCharacter* Reference)
{
	return FindFirstCharacter<APlayerCharacter>(WorldContextObject, [Reference](const APlayerCharacter* Character) { return Character != Reference; });
}

APlayerCharacter* UCorvainGameplayStatics::GetClosestPlayerCharacter(const UObject* WorldContextObject, const FVector& Location)
{
	APlayerCharacter* Closest = nullptr;
	// The largest float, so the first character at a smaller distance replaces it.
	float BestDistance = 3.4028235e38f;
	// Uses the search as a loop and takes its result from the captured variables, not from the
	// return value. The strict comparison keeps the earlier of two equals: at distances 500, 300,
	// 300 the second character is returned. With no characters Closest stays null.
	FindFirstCharacter<APlayerCharacter>(WorldContextObject, [&](APlayerCharacter* Character) {
		const USceneComponent* Root = Character->GetRootComponent();
		// A character without a root component is measured as if it stood at the world origin.
		const float Distance = FVector::Dist(Location, Root ? Root->GetComponentLocation() : FVector::ZeroVector);
		if (Distance < BestDistance)
		{
			BestDistance = Distance;
			Closest = Character;
		}
		// Returning true would stop at the first character before the others are compared.
		return false;
	});
	return Closest;
}

APlayerCharacter* UCorvainGameplayStatics::GetPlayerCharacter(const UObject* WorldContextObject, int32 PlayerIndex)
{
	// The index here is the engine's own player index, not a count of local controllers as in the
	// lookups above.
	return Cast<APlayerCharacter>(UGameplayStatics::GetPlayerPawn(WorldContextObject, PlayerIndex));
}

// Looks for one character that breaks the rule, so a world without characters counts as everyone
// alive.
bool UCorvainGameplayStatics::AllPlayersAlive(const UObject* WorldContextObject)
{
	const APlayerCharacter* Dead = FindFirstCharacter<APlayerCharacter>(WorldContextObject, [](const APlayerCharacter* Character) {
		// Being downed is enough to fail, even while the health component still says alive.
		return !Character->GetHealthComponent()->bIsAlive || Character->DownedState != EDownedState::Alive;
	});
	return Dead == nullptr;
}

// Not the opposite of AllPlayersAlive: a character being revived counts as alive here. A null
// IgnorePlayer leaves nobody out, and a world without characters gives false.
bool UCorvainGameplayStatics::AnyPlayersAlive(const UObject* WorldContextObject, APlayerCharacter* IgnorePlayer)
{
	const APlayerCharacter* Alive = FindFirstCharacter<APlayerCharacter>(WorldContextObject, [IgnorePlayer](const APlayerCharacter* Character) {
		return Character != IgnorePlayer && (Character->GetHealthComponent()->bIsAlive || Character->bClientHasInitiatedRevive || Character->DownedState == EDownedState::Reviving);
	});
	return Alive != nullptr;
}

int32 UCorvainGameplayStatics::GetLocalPlayerRoomIndex(const UObject* WorldContextObject)
{
	// A single-room session has just room 0, so the progress manager is not asked. Elsewhere -1
	// means that there is no manager.
	if (ARoomOverseer::IsSingleRoomPIE(WorldContextObject))
	{
		return 0;
	}
	const UProgressManager* Progress = UProgressManager::Get(WorldContextObject);
	return Progress ? Progress->GetLocalPlayerRoomIndex() : -1;
}

int32 UCorvainGameplayStatics::GetRemotePlayerRoomIndex(const UObject* WorldContextObject)
{
	if (ARoomOverseer::IsSingleRoomPIE(WorldContextObject))
	{
		return 0;
	}
	const UProgressManager* Progress = UProgressManager::Get(WorldContextObject);
	return Progress ? Progress->GetRemotePlayerRoom() : -1;
}

// Builds a new stream on each call. While RandomSeed stays the same, two calls give streams that
// produce the same numbers, so a caller who wants a running sequence must keep the returned
// stream. Without a controller the seed is 0.
FRandomStream UCorvainGameplayStatics::GetLocalRandomStream(const UObject* WorldContextObject)
{
	const ACorvainPlayerController* Controller = Cast<ACorvainPlayerController>(GetLocalPlayerController(WorldContextObject, 0));
	return FRandomStream(Controller ? Controller->RandomSeed : 0);
}

UPlayerSanityComponent* UCorvainGameplayStatics::GetLocalPlayerSanity(const UObject* WorldContextObject)
{
	// The sanity component is taken from the third-person character, even while the player is in
	// first person.
	const APlayerCharacter* Player = GetLocalThirdPersonPlayerCharacter(WorldContextObject);
	return Player ? Player->PlayerSanity : nullptr;
}

ASanityState* UCorvainGameplayStatics::GetLocalPlayerSanityState(const UObject* WorldContextObject)
{
	const UPlayerSanityComponent* Sanity = GetLocalPlayerSanity(WorldContextObject);
	return Sanity ? Sanity->GetSanityState() : nullptr;
}

ULootManager* UCorvainGameplayStatics::GetLootManager(const UObject* WorldContextObject)
{
	return ULootManager::Get(WorldContextObject);
}

bool UCorvainGameplayStatics::HasValidWorld(AActor* Actor)
{
	return IsValid(Actor) && IsValid(Actor->GetWorld());
}

// Takes the player back to starting gear: adrenaline, health, proficiency, weapons, modifiers,
// then inventory. Only the character pointer is checked; its components must already exist.
void UCorvainGameplayStatics::RemoveGear(APlayerCharacter* PlayerCharacter)
{
	if (!IsValid(PlayerCharacter))
	{
		return;
	}
	PlayerCharacter->AdrenalineComponent->SetAdrenalineLevel(0);
	PlayerCharacter->GetHealthComponent()->ResetMaxHealth();
	PlayerCharacter->ProficiencyComponent->Reset(true);
	PlayerCharacter->MaxHealthUpgrade->Reset();
	PlayerCharacter->GiveDefaultWeapons(true, false);
	// A copy of the list, so destroying components in the loop cannot shift the entries still to
	// be visited.
	const TArray<UMetaModifierBaseComponent*> Modifiers = PlayerCharacter->GetMetaModifierOwner()->GetMetaModifiers();
	for (int32 Index = Modifiers.Num() - 1; Index >= 0; --Index)
	{
		// A modifier stripped away never runs its disconnect event.
		if (UMetaModifierComponent* Modifier = Cast<UMetaModifierComponent>(Modifiers[Index]); IsValid(Modifier))
		{
			Modifier->ClearDisconnectTrigger();
			Modifier->DestroyComponent(false);
		}
	}
	UInventory* Inventory = PlayerCharacter->Inventory;
	// The amount is read from the balance just before removal: with 250 held, 250 is asked for.
	Inventory->TryRemoveMoney(FMath::Abs(Inventory->GetMoney()));
	Inventory->Reset();
	Inventory->ClearPendingUnlockItems();
}
