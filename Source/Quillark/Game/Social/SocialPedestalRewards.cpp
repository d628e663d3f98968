// The pedestal's owed rewards: the item shown above it, the reward spawned for a local player
// close by, and its collection.
#include "Components/StaticMeshComponent.h"
#include "CorvainAnalytics.h"
#include "CorvainHelperLibrary.h"
#include "Engine/StaticMesh.h"
#include "Engine/World.h"
#include "Game/Components/CollectibleBase.h"
#include "Game/Components/InteractableComponent.h"
#include "Game/Loot/LootManager.h"
#include "Game/Player/PlayerCharacter.h"
#include "Game/Social/SocialPedestal.h"
#include "Game/Social/SocialPedestalManager.h"
#include "Game/Social/SocialTweakables.h"
#include "Templates/TypeHash.h"

namespace
{
// The class a reward record (or, with none, the pedestal's own cycle and id) always yields.
TSubclassOf<AActor> PickRewardClass(const UObject* WorldContext, int32 Cycle, uint32 Id)
{
	// The seed is a hash of cycle and id, so the class shown above the pedestal and the one
	// spawned later match whenever both are picked from the same record. With no loot manager
	// there is no class, which callers treat as nothing to show or spawn.
	const ULootManager* Loot = ULootManager::Get(WorldContext);
	return Loot != nullptr ? Loot->PickSeededDropClass(ECollectibleDropGroup::SocialPedestalRewards, HashCombine(static_cast<uint32>(Cycle), Id)) : nullptr;
}
} // namespace

void ASocialPedestal::Tick(float DeltaSeconds)
{
	Super::Tick(DeltaSeconds);
	TickReward();
}

// Runs in two phases, told apart by SpawnedRewardCollectible: while it is set, wait for the
// collection; otherwise look for a local player close enough to spawn the next reward.
void ASocialPedestal::TickReward()
{
	if (SpawnedRewardCollectible != nullptr)
	{
		// The pedestal can't be used while its reward is out. The check keeps the request from
		// being repeated every tick.
		if (!Interactable->IsTemporaryDisabled())
		{
			Interactable->RequestTemporaryDisable();
		}
		// A collectible destroyed some other way leaves a pointer that isn't null but fails
		// IsValid; it counts as collected, and the calls below then get a null Reward.
		ACollectibleBase* Reward = IsValid(SpawnedRewardCollectible) ? SpawnedRewardCollectible : nullptr;
		if (Reward != nullptr && !Reward->IsCollected())
		{
			return;
		}
		if (APlayerCharacter* Character = GetLocalCharacter())
		{
			OnRewardCollected(Character, Reward);
		}
		SendRewardEvent(Reward);
		// Cleared before StateChanged, so the update sees no reward out. The return leaves
		// re-enabling the interactable and any further spawn to the next tick.
		SpawnedRewardCollectible = nullptr;
		StateChanged();
		return;
	}
	if (Interactable->IsTemporaryDisabled())
	{
		Interactable->RequestTemporaryDisableCancel();
	}
	if (GetAvailableRewardCount() == 0 && !SocialTweakables::PedestalInfiniteCombinedRewards)
	{
		return;
	}
	const APlayerCharacter* Character = GetLocalCharacter();
	const USceneComponent* PlayerRoot = Character != nullptr ? Character->GetRootComponent() : nullptr;
	if (PlayerRoot != nullptr && FVector::Dist(PlayerRoot->GetComponentLocation(), GetRootComponent()->GetComponentLocation()) < RewardSpawnDistance)
	{
		SpawnReward();
	}
}

// Only peeks at the first pending record; nothing is accepted here. Without pending records the
// pedestal's own cycle and id choose the class.
TSubclassOf<AActor> ASocialPedestal::GetNextRewardClass() const
{
	if (!HasState)
	{
		return nullptr;
	}
	const TArray<FSocialUsePedestalRecord> Pending = PedestalManager != nullptr ? PedestalManager->GetPendingRewards() : TArray<FSocialUsePedestalRecord>();
	if (!Pending.IsEmpty())
	{
		return PickRewardClass(this, Pending[0].Cycle, static_cast<uint32>(Pending[0].Id));
	}
	return PickRewardClass(this, PedestalState.Cycle, static_cast<uint32>(PedestalState.Id));
}

// The class is the one the list yields once the last record is accepted; the record is accepted
// only once its collectible exists, so a reward that cannot be made stays owed.
void ASocialPedestal::SpawnReward()
{
	// GetPendingRewards returns a copy, so the Pop below leaves the manager's list as it is until
	// AcceptReward.
	TArray<FSocialUsePedestalRecord> Pending = PedestalManager != nullptr ? PedestalManager->GetPendingRewards() : TArray<FSocialUsePedestalRecord>();
	APlayerCharacter* Character = GetLocalCharacter();
	if (!IsValid(Character) || !HasState)
	{
		return;
	}
	const bool bAccept = !SocialTweakables::PedestalInfiniteCombinedRewards;
	if (bAccept && Pending.IsEmpty())
	{
		return;
	}
	// With records A and B pending, B is popped to be accepted and A picks the class; with A
	// alone, the pedestal's own cycle and id pick it. In infinite mode nothing is popped or
	// accepted.
	const FSocialUsePedestalRecord Accepted = bAccept ? Pending.Pop() : FSocialUsePedestalRecord();
	const TSubclassOf<AActor> Class = !Pending.IsEmpty() ? PickRewardClass(this, Pending[0].Cycle, static_cast<uint32>(Pending[0].Id))
														 : PickRewardClass(this, PedestalState.Cycle, static_cast<uint32>(PedestalState.Id));
	UWorld* World = GetWorld();
	ACollectibleBase* Reward = nullptr;
	if (Class != nullptr && Class->IsChildOf(ACollectibleBase::StaticClass()) && World != nullptr)
	{
		Reward = World->SpawnActorDeferred<ACollectibleBase>(Class, RewardSpawnLocation->GetComponentTransform(), this, nullptr, ESpawnActorCollisionHandlingMethod::AlwaysSpawn);
	}
	// Set before AcceptReward, so a handler run by that call already finds the reward here. After
	// a failed spawn it is null, and TickReward tries again next tick while the player stays
	// close.
	SpawnedRewardCollectible = Reward;
	if (Reward != nullptr)
	{
		if (bAccept)
		{
			// PedestalManager can't be null here: bAccept with a non-empty Pending means the list
			// came from it.
			PedestalManager->AcceptReward(Accepted.Id, Accepted.Cycle);
		}
		// Spawning is deferred so that the policy is in place before FinishSpawning begins play on
		// the collectible.
		Reward->SetUserPolicy(ECollectibleUserPolicy::Everybody);
		Reward->FinishSpawning(RewardSpawnLocation->GetComponentTransform());
		OnRewardSpawned(Character, Reward);
	}
	StateChanged();
}

void ASocialPedestal::SendRewardEvent(const ACollectibleBase* Reward) const
{
	// Values passed with the event are those at collection; the class name is empty when the
	// collectible was already gone.
	FString Level;
	FVector LevelPosition = FVector::ZeroVector;
	UCorvainHelperLibrary::GetRoomAnalyticsInfo(this, -1, Level, LevelPosition);
	SendAnalyticsEvent(TEXT("social_pedestal_reward"), TEXT("pedestal_id"), FString::Printf(TEXT("%lld"), static_cast<long long>(PedestalState.Id)),
		TEXT("int32:pedestal_resource"), static_cast<int32>(PedestalState.Resource), TEXT("int32:pedestal_cycle"), PedestalState.Cycle,
		TEXT("float:pedestal_currentvalue"), PedestalState.CurrentValue, TEXT("float:pedestal_targetvalue"), PedestalState.TargetValue,
		TEXT("reward_collectible"), Reward != nullptr ? Reward->GetClass()->GetName() : FString(),
		TEXT("{}:world_pos"), UCorvainHelperLibrary::ConvertCoordinateForAnalytics(GetRootComponent()->GetComponentLocation()), TEXT("level"), Level,
		TEXT("{}:level_pos"), UCorvainHelperLibrary::ConvertCoordinateForAnalytics(LevelPosition));
}

void ASocialPedestal::UpdateItemVisuals()
{
	ItemMeshComponent->SetVisibility(!IsValid(SpawnedRewardCollectible));
	const TSubclassOf<AActor> Class = GetNextRewardClass();
	// Mesh, scale and material count come from the class's default object, so nothing is spawned
	// for the display.
	const ACollectibleBase* Defaults = Class != nullptr ? Cast<ACollectibleBase>(Class->GetDefaultObject()) : nullptr;
	const UStaticMeshComponent* Visuals = Defaults != nullptr ? Defaults->Visuals : nullptr;
	UStaticMesh* Mesh = Visuals != nullptr ? Visuals->GetStaticMesh() : nullptr;
	if (Mesh == nullptr)
	{
		// Without a mesh the component keeps its previous one; its visibility has already been set
		// above.
		return;
	}
	ItemMeshComponent->SetStaticMesh(Mesh);
	// Centred on the turning axis, its lowest point at the pivot.
	const FBox Bounds = Mesh->GetBoundingBox();
	const FVector Scale = Visuals->GetRelativeScale3D();
	// The bounds are unscaled, so each offset is multiplied by the scale. For X from -10 to 30,
	// lowest Z 5 and scale 2, X becomes -20 and Z becomes -10.
	ItemMeshComponent->SetRelativeLocation(FVector(-(Bounds.Min.X + Bounds.Max.X) * 0.5f * Scale.X, -(Bounds.Min.Y + Bounds.Max.Y) * 0.5f * Scale.Y, -Bounds.Min.Z * Scale.Z));
	ItemMeshComponent->SetRelativeScale3D(Scale);
	if (ItemMaterial != nullptr)
	{
		for (int32 Slot = 0; Slot < Visuals->GetNumMaterials(); ++Slot)
		{
			ItemMeshComponent->SetMaterial(Slot, ItemMaterial);
		}
	}
}
