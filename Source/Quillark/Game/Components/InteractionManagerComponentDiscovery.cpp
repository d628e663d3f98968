// The manager's half of discovery: which discoverables are near the pawn and in view, their
// labels, and the scan of the one in focus.
#include "Game/Components/InteractionManagerComponent.h"

#include "CameraUtil.h"
#include "CorvainSaveGame.h"
#include "Engine/World.h"
#include "EngineUtils.h"
#include "Game/Biomes/BiomeManager.h"
#include "Game/Components/DiscoverableComponent.h"
#include "Game/Player/CorvainPlayerController.h"
#include "GameFramework/Pawn.h"
#include "HAL/IConsoleManager.h"

namespace
{
	TAutoConsoleVariable<int32> CVarDiscoverableCache(TEXT("ZRN.EnableDiscoverableCache"), 1, TEXT("If true, then the optimized discoverables cache will be used."), ECVF_Cheat);
	TAutoConsoleVariable<int32> CVarDiscoverableFrustumCheck(TEXT("ZRN.EnableDiscoverableFrustumCheck"), 1, TEXT("Consider frustum when setting item visibility."), ECVF_Cheat);
	// A larger radius keeps an item whose centre lies just outside the view, so it is not dropped
	// while part of it may still be visible.
	TAutoConsoleVariable<float> CVarDiscoverableFrustumRadius(TEXT("ZRN.EnableDiscoverableFrustumCheckItemRadius"), 300.f, TEXT("Radius of item used in intersection check"),
		ECVF_Cheat);

	bool IsCandidate(const UDiscoverableComponent* Discoverable)
	{
		// A component that has not begun play is left out of the cache and is picked up only by a
		// later rebuild.
		return IsValid(Discoverable) && !Discoverable->IsTemplate() && Discoverable->HasBegunPlay() && !Discoverable->IsDiscovered();
	}

	bool IsWithin(const UDiscoverableComponent* Discoverable, const FVector& Location, float Radius)
	{
		const AActor* Owner = Discoverable->GetOwner();
		// Compares squares to avoid a root: the default radius 2400 gives a limit of 5,760,000,
		// and a point exactly on it counts as inside. False without an owner, which lets the view
		// check in UpdateDiscoverables use the owner unchecked.
		return Owner != nullptr && FVector::DistSquared(Owner->GetActorLocation(), Location) <= FMath::Square(Radius);
	}
}

UDiscoverableComponent* UInteractionManagerComponent::FindRequiredDiscoverable(const AActor* Actor)
{
	UDiscoverableComponent* Discoverable = IsValid(Actor) ? Actor->FindComponentByClass<UDiscoverableComponent>() : nullptr;
	return Discoverable != nullptr && Discoverable->IsDiscoveryRequired() ? Discoverable : nullptr;
}

void UInteractionManagerComponent::UpdateDiscoverables()
{
	APawn* Pawn = CachedPC != nullptr ? CachedPC->GetPawn() : nullptr;
	UBiomeManager* Biomes = UBiomeManager::Get(this);
	const bool bSingleRoom = Biomes != nullptr && Biomes->GetAndCacheBootMode() == EBootMode::SingleRoomPIE;
	// A single room session need not be in the running state, but it still needs a controller, a
	// pawn and the biome manager.
	if (!IsValid(CachedPC) || !IsValid(Pawn) || Biomes == nullptr || (!bSingleRoom && Biomes->GetCurrentBiomeState() != EBiomeState::Running))
	{
		UnregisterDiscoverables();
		return;
	}
	const FVector Location = Pawn->GetActorLocation();
	// A destroyed discoverable would otherwise stay a member until the pawn leaves.
	for (auto It = Discoverables.CreateIterator(); It; ++It)
	{
		if (!IsValid(*It))
		{
			// The focus must be cleared along with the member, or the scan would keep pointing at
			// a destroyed component. Removing through the iterator keeps the loop valid.
			FocusDiscoverable = FocusDiscoverable == *It ? nullptr : FocusDiscoverable;
			It.RemoveCurrent();
		}
	}
	if (CVarDiscoverableCache.GetValueOnGameThread() <= 0)
	{
		// Without the cache the whole world is searched on each tick, and only distance counts,
		// not the view.
		for (TComponentIterator<UDiscoverableComponent> It(GetWorld()); It; ++It)
		{
			if (It->IsTemplate())
			{
				continue;
			}
			IsCandidate(*It) && IsWithin(*It, Location, DiscoveryRadius) ? (void)Discoverables.Add(*It) : (void)UnregisterDiscoverable(*It);
		}
	}
	else
	{
		// The known flag is needed because the initial biome value could equal the current one and
		// hide that nothing has been gathered yet.
		if (bDiscoverableCacheDirty || !bDiscoverableCacheBiomeKnown || DiscoverableCacheBiome != Biomes->GetCurrentBiome())
		{
			RebuildDiscoverableCache(Biomes->GetCurrentBiome(), bSingleRoom);
		}
		const bool bFrustum = CVarDiscoverableFrustumCheck.GetValueOnGameThread() != 0;
		const float ItemRadius = CVarDiscoverableFrustumRadius.GetValueOnGameThread();
		const FCameraViewFrustum View(bFrustum ? CachedPC : nullptr);
		for (UDiscoverableComponent* Entry : DiscoverableCache)
		{
			if (!IsValid(Entry))
			{
				// The list is being walked, so it is only marked here and rebuilt on the next
				// tick.
				bDiscoverableCacheDirty = true;
			}
			else if (IsWithin(Entry, Location, DiscoveryRadius) && (!bFrustum || View.IsSphereInView(Entry->GetOwner()->GetActorLocation(), ItemRadius)))
			{
				Discoverables.Add(Entry);
			}
			else
			{
				UnregisterDiscoverable(Entry);
			}
		}
	}
	const UCorvainSaveGame* SaveGame = UCorvainSaveGame::Get(this);
	// UnregisterDiscoverable removes from the set, which must not happen while it is iterated, so
	// finished members are collected first and dropped afterwards.
	TArray<UDiscoverableComponent*, TInlineAllocator<16>> Discovered;
	for (UDiscoverableComponent* Member : Discoverables)
	{
		if (IsValid(Member))
		{
			Member->UpdateNearby(Pawn, SaveGame);
			if (Member->IsDiscovered())
			{
				Discovered.Add(Member);
			}
		}
	}
	for (UDiscoverableComponent* Member : Discovered)
	{
		UnregisterDiscoverable(Member);
	}
}

void UInteractionManagerComponent::RebuildDiscoverableCache(EBiome Biome, bool bSingleRoom)
{
	// Cleared before gathering, so that a state change signalled during the rebuild is kept for
	// the next tick.
	bDiscoverableCacheDirty = false;
	DiscoverableCacheBiome = Biome;
	bDiscoverableCacheBiomeKnown = true;
	DiscoverableCache.Reset();
	if (Biome == EBiome::NoBiome && !bSingleRoom)
	{
		return;
	}
	for (TComponentIterator<UDiscoverableComponent> It(GetWorld()); It; ++It)
	{
		if (IsCandidate(*It))
		{
			DiscoverableCache.Add(*It);
		}
		else if (!It->IsTemplate())
		{
			// A component left out of the cache is no longer visited by the per-tick loop, so its
			// membership has to end here.
			UnregisterDiscoverable(*It);
		}
	}
}

bool UInteractionManagerComponent::UnregisterDiscoverable(UDiscoverableComponent* Discoverable)
{
	if (Discoverables.Remove(Discoverable) == 0)
	{
		return false;
	}
	if (Discoverable == FocusDiscoverable)
	{
		if (CachedPC != nullptr && IsValid(Discoverable))
		{
			// A scan interrupted by leaving range or view ends without success.
			Discoverable->EndDiscovery(CachedPC->GetPawn(), false);
		}
		OnEndDiscovery.Broadcast(Discoverable);
		if (IsValid(Discoverable) && GetActorOf(SelectedInteractable) == Discoverable->GetOwner())
		{
			// Forces the next focus pass to see a change. If the object were selected again and
			// counted as unchanged, it would get neither a new scan nor focus.
			SelectedInteractable = nullptr;
		}
		FocusDiscoverable = nullptr;
	}
	if (CachedPC != nullptr && IsValid(Discoverable))
	{
		Discoverable->HideDiscoveryLabel();
	}
	return true;
}

void UInteractionManagerComponent::UnregisterDiscoverables()
{
	// A copy, because each call removes its member from the set.
	const TArray<UDiscoverableComponent*> Members = Discoverables.Array();
	for (UDiscoverableComponent* Member : Members)
	{
		UnregisterDiscoverable(Member);
	}
	Discoverables.Reset();
}

// ---- The scan

bool UInteractionManagerComponent::IsDiscoveryRunning() const
{
	return IsValid(FocusDiscoverable) && FocusDiscoverable->IsDiscovering();
}

void UInteractionManagerComponent::TickScan(float DeltaTime)
{
	if (!IsDiscoveryRunning() || !FocusDiscoverable->StepDiscovery(DeltaTime))
	{
		return;
	}
	// Held locally because FocusDiscoverable is cleared before the component is last used.
	UDiscoverableComponent* Scanned = FocusDiscoverable;
	Scanned->EndDiscovery(CachedPC != nullptr ? CachedPC->GetPawn() : nullptr, true);
	OnSuccessfulDiscovery.Broadcast(Scanned);
	OnEndDiscovery.Broadcast(Scanned);
	// Must precede ChangeFocus, which would otherwise find a scan still recorded and could end the
	// finished one again as failed.
	FocusDiscoverable = nullptr;
	if (IsValid(SelectedInteractable))
	{
		// The selection itself did not change, so UpdateInteractableFocus would not move focus to
		// the discovered object; this call does.
		ChangeFocus(SelectedInteractable);
	}
	else
	{
		Scanned->HideDiscoveryLabel();
	}
}

void UInteractionManagerComponent::EndScan(bool bSuccess)
{
	// Needs a valid FocusDiscoverable, which ChangeFocus checks before it calls.
	UDiscoverableComponent* Scanned = FocusDiscoverable;
	Scanned->EndDiscovery(CachedPC != nullptr ? CachedPC->GetPawn() : nullptr, bSuccess);
	OnEndDiscovery.Broadcast(Scanned);
	FocusDiscoverable = nullptr;
}

void UInteractionManagerComponent::LocalDoDiscover(bool bBegin)
{
	if (!IsValid(FocusDiscoverable))
	{
		return;
	}
	// TickScan can finish the scan and clear FocusDiscoverable, while the broadcast at the end
	// still needs the component.
	UDiscoverableComponent* Focused = FocusDiscoverable;
	Focused->SetManualDiscoveryActive(bBegin);
	if (Focused->IsDiscovering())
	{
		// A step of zero time lets a scan that is already complete finish with the input instead
		// of on the next tick.
		TickScan(0.f);
	}
	(bBegin ? OnBeginDiscovery : OnEndDiscovery).Broadcast(Focused);
}
