/*
 * Moves platforms between a parked pool and an active list, and works out how fast each active one
 * rises or sinks. Each tick refreshes the grid origin, finds who stands where, picks the cell the
 * first player needs, updates every active platform and finally spawns what is due. That order
 * matters, because the speeds use the player flags and target cell found just before. Active
 * platforms are not moved directly here: their speed is added to an offset on their oscillation
 * component.
 */
#include "Game/Components/JudgeBossPlatformComponent.h"

#include "EngineUtils.h"
#include "Game/Components/JudgeBossPlatformOscillationComponent.h"
#include "Game/Components/JudgeBossTweakables.h"
#include "Game/Player/PlayerCharacter.h"
#include "Net/UnrealNetwork.h"

DEFINE_LOG_CATEGORY_STATIC(LogJudgePlatforms, Log, All);

// Stands for "no cell". TargetCell starts with it, so without a player no platform within the
// default extents counts as the target.
const FIntVector UJudgeBossPlatformComponent::InvalidGridIndex(-999, -999, -999);

namespace
{
// Moves Alpha towards Goal by DeltaTime over BlendTime seconds; a blend of no time jumps.
float Blend(float Alpha, bool bUp, float BlendTime, float DeltaTime)
{
	// This also keeps the division below from dividing by zero.
	if (BlendTime <= 0.f)
	{
		return bUp ? 1.f : 0.f;
	}
	// With Alpha 0.4, going up, a BlendTime of 2 and a DeltaTime of 0.5, the result is 0.4 + 0.25
	// = 0.65.
	return FMath::Clamp(Alpha + (bUp ? 1.f : -1.f) * DeltaTime / BlendTime, 0.f, 1.f);
}
}

UJudgeBossPlatformComponent::UJudgeBossPlatformComponent()
{
	PrimaryComponentTick.bCanEverTick = true;
	// Ticking starts off, so nothing rises or spawns until the tick is enabled, even after
	// StartPlatformGeneration.
	PrimaryComponentTick.bStartWithTickEnabled = false;
	SetIsReplicatedByDefault(true);
}

void UJudgeBossPlatformComponent::GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const
{
	Super::GetLifetimeReplicatedProps(OutLifetimeProps);
	// Only the pool is registered; ActivePlatforms and the countdowns exist just where they are
	// computed.
	DOREPLIFETIME(UJudgeBossPlatformComponent, PlatformsPool);
}

// Destroys the actors of both lists. Platforms forgotten through ClearPool are in neither, so they
// outlive this component.
void UJudgeBossPlatformComponent::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
	for (AActor* Platform : PlatformsPool)
	{
		if (IsValid(Platform))
		{
			Platform->Destroy(false, true);
		}
	}
	for (const FJudgeBossPlatformData& Entry : ActivePlatforms)
	{
		if (IsValid(Entry.Platform))
		{
			Entry.Platform->Destroy(false, true);
		}
	}
	PlatformsPool.Reset();
	ActivePlatforms.Reset();
	Super::EndPlay(EndPlayReason);
}

void UJudgeBossPlatformComponent::StartPlatformGeneration()
{
	bGeneratePlatform = true;
	// Only the normal countdown is reset; the decorating one carries on from its last value.
	PlatformSpawnDelay = 0.f;
}

void UJudgeBossPlatformComponent::AddPlatformToPool(AActor* Actor)
{
	if (!IsValid(Actor) || PlatformsPool.Contains(Actor))
	{
		return;
	}
	if (Actor->FindComponentByClass<UJudgeBossPlatformOscillationComponent>() == nullptr)
	{
		UE_LOG(LogJudgePlatforms, Warning, TEXT("%s has no platform oscillation component to move it: not pooled"), *Actor->GetName());
		return;
	}
	ReturnPlatformToPool(Actor);
}

void UJudgeBossPlatformComponent::ReturnPlatformToPool(AActor* Platform)
{
	// Listeners are told before the move, so they still see the platform where it was. This also
	// fires when a platform is pooled for the first time.
	OnPlatformDeactivated.Broadcast(Platform);
	PlatformsPool.Add(Platform);
	Platform->SetActorLocation(GetComponentLocation() + OffsetForNotActivePlatforms, false, nullptr, ETeleportType::None);
}

void UJudgeBossPlatformComponent::ForceDeactivatePlatform(AActor* Actor)
{
	const int32 Index = ActivePlatforms.IndexOfByPredicate([Actor](const FJudgeBossPlatformData& Entry) { return Entry.Platform == Actor; });
	if (Index == INDEX_NONE)
	{
		return;
	}
	// The entry goes before the broadcast in ReturnPlatformToPool, so listeners no longer find the
	// platform active. The swap changes the order of the list, so indices kept from earlier are
	// void. An actor already destroyed is dropped without being pooled.
	ActivePlatforms.RemoveAtSwap(Index);
	if (IsValid(Actor))
	{
		ReturnPlatformToPool(Actor);
	}
}

void UJudgeBossPlatformComponent::SetPlayerHookshottingToPlatform(bool bHookshotting, AActor* Platform)
{
	for (FJudgeBossPlatformData& Entry : ActivePlatforms)
	{
		if (Entry.Platform == Platform)
		{
			Entry.bHookshotTarget = bHookshotting;
		}
	}
}

void UJudgeBossPlatformComponent::AddOccluder(AActor* Actor, FVector ActorSpaceOffset, float Radius)
{
	if (!IsValid(Actor) || Actor->IsActorBeingDestroyed())
	{
		return;
	}
	FJudgeBossOcclusionData Occluder;
	Occluder.Occluder = Actor;
	Occluder.ActorSpaceOffset = ActorSpaceOffset;
	Occluder.Radius = Radius;
	Occluders.Add(Occluder);
}

void UJudgeBossPlatformComponent::ClearPool()
{
	ActivePlatforms.Reset();
	PlatformsPool.Reset();
}

float UJudgeBossPlatformComponent::GetPlatformHeight(const AActor* Platform) const
{
	// Measured from this component, the same frame as PlatformsMaxZ: a platform at Z 8500 over a
	// component at 1000 has height 7500.
	return Platform->GetActorLocation().Z - GetComponentLocation().Z;
}

void UJudgeBossPlatformComponent::TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction)
{
	Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
	// The origin lies half a cell against the right vector, 1250 units at the default size of
	// 2500, and follows the component as it moves.
	GridOrigin = GetComponentLocation() - GetRightVector() * PlatformsGridSize * 0.5f;
	TMap<AActor*, int32> EntryByPlatform;
	int32 NumNormal = 0;
	int32 NumDecorating = 0;
	for (int32 Index = 0; Index < ActivePlatforms.Num(); ++Index)
	{
		FJudgeBossPlatformData& Entry = ActivePlatforms[Index];
		// Cleared every tick: UpdatePlatform treats a platform as occupied only if the flag is set
		// again after this.
		Entry.bPlayerOnPlatform = false;
		EntryByPlatform.Add(Entry.Platform, Index);
		(Entry.bDecorating ? NumDecorating : NumNormal) += 1;
	}
	// The map holds indices into ActivePlatforms, so it must be used before the loop below removes
	// entries and shifts them.
	DetectPlayersGround(EntryByPlatform);
	// The first player of the world steers the target cell and the general boost's height.
	FIntVector TargetCell = InvalidGridIndex;
	bool bTargetCellFree = false;
	// Without a player this huge value makes the player half of the general boost test true,
	// leaving the platform's own height to decide.
	float PlayerZ = TNumericLimits<float>::Max();
	TActorIterator<APlayerCharacter> First(GetWorld());
	if (First)
	{
		PlayerZ = First->GetActorLocation().Z;
		TargetCell = ChooseCellForPlayer(*First, PlayerZ, bTargetCellFree);
	}
	for (int32 Index = 0; Index < ActivePlatforms.Num();)
	{
		FJudgeBossPlatformData& Entry = ActivePlatforms[Index];
		if (!IsValid(Entry.Platform))
		{
			// The index stays put because the next entry moves into this slot. The totals were
			// counted earlier, so the freed place opens for spawning next tick.
			ActivePlatforms.RemoveAt(Index);
			continue;
		}
		UpdatePlatform(Entry, DeltaTime, TargetCell, PlayerZ);
		++Index;
	}
	if (bGeneratePlatform)
	{
		// Spawning comes after the loop, so the list does not grow while Entry refers into it.
		SpawnDue(DeltaTime, NumNormal, NumDecorating, TargetCell, bTargetCellFree);
	}
}

void UJudgeBossPlatformComponent::UpdatePlatform(FJudgeBossPlatformData& Entry, float DeltaTime, const FIntVector& TargetCell, float PlayerZ)
{
	const float Weight = Entry.bPlayerOnPlatform ? DeltaTime * PlayerOnPlatformAffectSpeed : -DeltaTime * PlayerOutPlatformAffectSpeed;
	// At the default speed of 2 per second, the weight goes from 0 to 1 in half a second.
	Entry.PlayerOnPlatformAlpha = FMath::Clamp(Entry.PlayerOnPlatformAlpha + Weight, 0.f, 1.f);
	const bool bTarget = Entry.GridIndex.X == TargetCell.X && Entry.GridIndex.Y == TargetCell.Y;
	const float Height = GetPlatformHeight(Entry.Platform);
	const float PlatformZ = Entry.Platform->GetActorLocation().Z;
	const bool bGeneralBoost = Height < JudgeBossTweakables::PlatformGeneralBoostIdealHeight.Get() && PlatformZ < PlayerZ + JudgeBossTweakables::PlayerIdealPlatformHeightMin.Get();
	// The boosts are blended first because GetPlatformSpeed reads them.
	UpdateBoosts(Entry, DeltaTime, bTarget, bGeneralBoost);
	float Speed = GetPlatformSpeed(Entry);
	if (Entry.bHookshotTarget && Height > PlatformsMaxZ - PlatformStopWhenHookshottingMargin)
	{
		Speed = 0.f;
		// With the defaults this starts above 7000 - 1000 = 6000. Full player weight means that
		// once the hookshot ends, the platform resumes at a ridden platform's speed and eases out
		// of it.
		Entry.PlayerOnPlatformAlpha = 1.f;
	}
	if (Entry.Oscillation != nullptr)
	{
		Entry.Oscillation->ExternalDesiredLocationOffset.Z += Speed * DeltaTime;
		Entry.Oscillation->SyncedVerticalSpeed = Speed;
	}
	if (!Entry.bReachedMaxZ && Height > PlatformsMaxZ)
	{
		// The flag is set before the broadcast so the event fires once. The broadcast stays last:
		// a listener may call ForceDeactivatePlatform, which removes this entry, and Entry must
		// not be used afterwards.
		Entry.bReachedMaxZ = true;
		OnPlatformToHigh.Broadcast(Entry.Platform);
	}
}

void UJudgeBossPlatformComponent::UpdateBoosts(FJudgeBossPlatformData& Entry, float DeltaTime, bool bTarget, bool bGeneralBoost) const
{
	using namespace JudgeBossTweakables;
	Entry.BoostAlpha = Blend(Entry.BoostAlpha, bTarget, bTarget ? PlatformBoostBlendInTime.Get() : PlatformBoostBlendOutTime.Get(), DeltaTime);
	Entry.GeneralBoostAlpha = Blend(Entry.GeneralBoostAlpha, bGeneralBoost, bGeneralBoost ? PlatformGeneralBoostBlendInTime.Get() : PlatformGeneralBoostBlendOutTime.Get(), DeltaTime);
}

float UJudgeBossPlatformComponent::GetPlatformSpeed(const FJudgeBossPlatformData& Entry) const
{
	using namespace JudgeBossTweakables;
	const float SpawnHeight = GetComponentLocation().Z + PlatformsSpawnZ;
	// A blend over no distance is at its end at once.
	const float Rise = Entry.Platform->GetActorLocation().Z - SpawnHeight;
	const float H = PlatformSpeedBlendDistance > 0.f ? FMath::Clamp(Rise / PlatformSpeedBlendDistance, 0.f, 1.f) : (Rise >= 0.f ? 1.f : 0.f);
	const float Base = StartPlatformsSpeed + (EndPlatformsSpeed - StartPlatformsSpeed) * H;
	// With the defaults, 500 units above the spawn height gives H 0.5 and Base 750. A full player
	// weight makes the factor 1 + (0.5 * -0.2 - 1) = -0.1, so the platform sinks at 75. At the
	// spawn height the factor is 0 and it stands still.
	const float PlayerFactor = 1.f + Entry.PlayerOnPlatformAlpha * (H * PlatformsPlayerSpeedMod - 1.f);
	// The larger boost wins and they do not multiply: 2 and 1.5 give 2, not 3. It scales a sinking
	// speed too.
	const float Boost = FMath::Max(1.f + (PlatformBoostMaxSpeedMultiplier.Get() - 1.f) * Entry.BoostAlpha,
		1.f + (PlatformGeneralBoostMaxSpeedMultiplier.Get() - 1.f) * Entry.GeneralBoostAlpha);
	return Boost * PlayerFactor * Base;
}

void UJudgeBossPlatformComponent::SpawnDue(float DeltaTime, int32 NumNormal, int32 NumDecorating, const FIntVector& TargetCell, bool bTargetCellFree)
{
	// The countdowns run on below zero while the limit holds, so a freed slot fills next tick.
	if (PlatformSpawnDelay > 0.f || NumNormal >= MaxPlatforms)
	{
		PlatformSpawnDelay -= DeltaTime;
	}
	else
	{
		// When the target cell is already taken, the platform goes to a random cell instead.
		SpawnPlatform(false, bTargetCellFree ? TargetCell : InvalidGridIndex);
	}
	// Decorating platforms have their own countdown and limit, so one of each kind can spawn in
	// the same tick.
	if (DecoratingPlatformSpawnDelay > 0.f || NumDecorating >= MaxDecoratingPlatforms)
	{
		DecoratingPlatformSpawnDelay -= DeltaTime;
	}
	else
	{
		SpawnPlatform(true, InvalidGridIndex);
	}
}
