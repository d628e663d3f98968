// Actors and pickups the host has made on one player's machine only (that player's own loot,
// a shop's goods).
#include "Game/Social/ServerRelay.h"

#include "Components/ActorComponent.h"
#include "Engine/World.h"
#include "Game/Components/DiscoverableComponent.h"
#include "Game/Components/CollectibleBase.h"
#include "Game/Components/WeaponCollectible.h"
#include "Game/Components/WeaponSlotUpgradeCollectible.h"
#include "Game/Player/CorvainPlayerController.h"
#include "Game/Player/PlayerCharacter.h"
#include "Game/Weapons/WeaponTypes.h"
#include "ZRNGameBlueprintLibrary.h"

// Spawns in two steps, so that the settings below are in place before the actor finishes spawning
// and begins play. The fly-out arguments matter only for collectibles; other actors ignore them.
void AServerRelay::ClientSpawnActor_Implementation(TSubclassOf<AActor> ActorClass, FTransform SpawnTransform, ESpawnActorCollisionHandlingMethod CollisionHandlingOverride,
	AActor* ActorOwner, APawn* ActorInstigator, TSubclassOf<UActorComponent> MaterializerComponentClass, bool bPooled, bool bShouldFlyOut, bool bCollectDuringFlyOut,
	bool bAutoSuckAfterFlyOut, float FlyOutMaxDistance)
{
	UClass* Class = ActorClass.Get();
	UWorld* World = GetWorld();
	if (World == nullptr || Class == nullptr || !Class->IsChildOf(AActor::StaticClass()))
	{
		return;
	}
	// The pooled and the plain start each have their own finishing call at the end, so both
	// choices must follow bPooled.
	AActor* Actor = bPooled ? UZRNGameBlueprintLibrary::BeginSpawnActorPooled(this, Class, SpawnTransform, CollisionHandlingOverride, ActorOwner, ActorInstigator)
							: World->SpawnActorDeferred<AActor>(Class, SpawnTransform, ActorOwner, ActorInstigator, CollisionHandlingOverride);
	if (Actor == nullptr)
	{
		return;
	}
	if (ACollectibleBase* Collectible = Cast<ACollectibleBase>(Actor))
	{
		// The policy is fixed here, whereas ClientSpawnCollectible passes on the one it was given.
		Collectible->SetUserPolicy(ECollectibleUserPolicy::Specific_Client);
		Collectible->bShouldFlyOut = bShouldFlyOut;
		Collectible->bCollectableDuringFlyOut = bCollectDuringFlyOut;
		Collectible->bAutoSuckAfterFlyOut = bAutoSuckAfterFlyOut;
		Collectible->FlyOutMaxDistance = FlyOutMaxDistance;
	}
	UClass* Materializer = MaterializerComponentClass.Get();
	if (Materializer != nullptr && Materializer->IsChildOf(UActorComponent::StaticClass()))
	{
		// Only a component the actor already carries is activated; none is added when the class is
		// not found.
		if (UActorComponent* Component = Actor->FindComponentByClass(Materializer))
		{
			Component->Activate(false);
		}
	}
	if (bPooled)
	{
		UZRNGameBlueprintLibrary::FinishSpawnActorPooled(Actor, SpawnTransform);
	}
	else
	{
		Actor->FinishSpawning(SpawnTransform);
	}
}

void AServerRelay::ClientSpawnCollectible_Implementation(TSubclassOf<ACollectibleBase> CollectibleClass, const TArray<FSpawnArg>& SpawnArgs,
	const TArray<FWeaponCollectibleMetaModifier>& WeaponMods, int32 SpawnCount, FVector Location, bool bShouldFlyOut, bool bTryInstaCollect, bool bIsShopSpawn,
	ECollectibleUserPolicy userPolicy)
{
	UClass* Class = CollectibleClass.Get();
	if (Class == nullptr || !Class->IsChildOf(ACollectibleBase::StaticClass()))
	{
		return;
	}
	// Only the upper end needs a limit: a count of zero or less passes through Min unchanged and
	// the loop does not run.
	const int32 Count = FMath::Min(SpawnCount, MaxClientSpawnCollectibles);
	for (int32 Index = 0; Index < Count; ++Index)
	{
		SpawnOneCollectible(Class, SpawnArgs, WeaponMods, Location, bShouldFlyOut, bTryInstaCollect, bIsShopSpawn, userPolicy);
	}
}

// Spawns one pickup owned by the relay's controller and, if asked, tries to give it to that
// controller's pawn at once. Returns null only when the spawn fails; a pickup that was collected
// on the spot is returned as well.
ACollectibleBase* AServerRelay::SpawnOneCollectible(UClass* CollectibleClass, const TArray<FSpawnArg>& SpawnArgs, const TArray<FWeaponCollectibleMetaModifier>& WeaponMods,
	const FVector& Location, bool bShouldFlyOut, bool bTryInstaCollect, bool bIsShopSpawn, ECollectibleUserPolicy UserPolicy)
{
	ACorvainPlayerController* Owner = Cast<ACorvainPlayerController>(GetOwner());
	const FTransform Where(Location);
	// AlwaysSpawn keeps a blocked location from cancelling the pickup. Deferring lets the weapon
	// arguments, policy and flags be set before FinishSpawning starts play on it.
	ACollectibleBase* Collectible =
		GetWorld()->SpawnActorDeferred<ACollectibleBase>(CollectibleClass, Where, Owner, nullptr, ESpawnActorCollisionHandlingMethod::AlwaysSpawn);
	if (Collectible == nullptr)
	{
		return nullptr;
	}
	if (AWeaponCollectible* Weapon = Cast<AWeaponCollectible>(Collectible))
	{
		Weapon->WeaponSpawnArgs = SpawnArgs;
		Weapon->MetaModifiers = WeaponMods;
	}
	// Only a melee slot upgrade takes its arguments; the others are finished as their class
	// makes them rather than left half spawned.
	if (AWeaponSlotUpgradeCollectible* Upgrade = Cast<AWeaponSlotUpgradeCollectible>(Collectible); Upgrade != nullptr && Upgrade->GetUpgradeCategory() == EWeaponCategory::MeleeWeapon)
	{
		Upgrade->Configure(SpawnArgs);
	}
	Collectible->bIsShopSpawn = bIsShopSpawn;
	Collectible->SetUserPolicy(UserPolicy);
	Collectible->bShouldFlyOut = bShouldFlyOut;
	// Hidden before it finishes spawning, so a pickup that goes straight to the player does not
	// show at its location first.
	if (bTryInstaCollect)
	{
		Collectible->SetActorHiddenInGame(true);
	}
	Collectible->FinishSpawning(Where);
	// Asked after FinishSpawning, because components that activate themselves do so while the
	// actor's spawn is being finished.
	if (bIsShopSpawn && Collectible->DiscoverableComponent->IsActive())
	{
		Collectible->DiscoverableComponent->SetDiscovered(true);
	}
	if (bTryInstaCollect)
	{
		APlayerCharacter* Player = Owner != nullptr ? Cast<APlayerCharacter>(Owner->GetPawn()) : nullptr;
		// With no controller, no player pawn, or a player who cannot collect it, the pickup is
		// shown again below and stays in the world. One that is collected returns without being
		// unhidden.
		if (IsValid(Player) && Collectible->CanBeCollected(Player))
		{
			Collectible->ProcessCollect(Player, false);
			return Collectible;
		}
		Collectible->SetActorHiddenInGame(false);
	}
	return Collectible;
}
