/*
 * Turns drop entries into spawn requests and hands them to a player's loot spawner; no pickup is
 * created here. The public spawn calls and the owner's death build a request through
 * MakeDefinition, which works out the drop place, and pass it to the spawner that
 * WithLootSpawnerComponent finds. Only the specific policy call asks the loot table itself, on the
 * calling peer; entry drops leave every roll to the spawner. News of a spawn comes back through
 * BroadcastSpawn, and a source that does not replicate is found by the guid drawn at begin play,
 * so that has to happen before the first request.
 */
#include "Game/Components/LootComponent.h"

#include "Components/SplineComponent.h"
#include "CorvainHelperLibrary.h"
#include "CorvainMultiplayerStatics.h"
#include "Game/Components/HealthComponent.h"
#include "EngineUtils.h"
#include "Game/Components/LootSpawnerComponent.h"
#include "Game/Damage/OutOfBoundsManager.h"
#include "Game/Damage/CorvainDamageEvent.h"
#include "Game/Loot/LootManager.h"
#include "Game/Player/PlayerCharacter.h"
#include "GameFramework/Actor.h"
#include "Math/NumericLimits.h"

// Takes the floor of Value + 0.5: 4.4 gives 4, 4.5 gives 5, and -2.5 gives -2, since halves move
// up and not away from zero.
int32 RoundLootCount(float Value)
{
	return FMath::FloorToInt(Value + 0.5f);
}

ULootComponent::ULootComponent()
{
	PrimaryComponentTick.bCanEverTick = false;
	bAutoActivate = true;
}

void ULootComponent::OnRegister()
{
	Super::OnRegister();
	// Active from the start: a deactivated source ignores its owner's death.
	if (!IsActive())
	{
		Activate();
	}
}

void ULootComponent::BeginPlay()
{
	Super::BeginPlay();
	LootSourceGuid = FGuid::NewGuid();
	AActor* Owner = GetOwner();
	// The flag is read once, here: changing bSpawnLootOnDeath after begin play neither binds nor
	// unbinds the handler.
	UHealthComponent* Health = bSpawnLootOnDeath && Owner != nullptr ? Owner->FindComponentByClass<UHealthComponent>() : nullptr;
	if (Health != nullptr)
	{
		Health->OnDeath.AddUniqueDynamic(this, &ULootComponent::HandleDeath);
	}
}

void ULootComponent::HandleDeath(AActor* DamagedActor, const FCorvainDamageEvent& DamageEvent)
{
	// The active state gates the death drop alone; the direct spawn calls go through on an
	// inactive component too.
	if (IsActive())
	{
		SpawnLootEntries(DamageEvent.DamageInstigatorActor.Get(), {}, Loot);
	}
}

void ULootComponent::SpawnLoot(AActor* InInstigator)
{
	SpawnLootEntries(InInstigator, {}, Loot);
}

void ULootComponent::SpawnLootWithTargets(AActor* Instigator, const TArray<AActor*>& DamagedTargets)
{
	SpawnLootEntries(Instigator, DamagedTargets, Loot);
}

void ULootComponent::SpawnSpecificSingleLoot(AActor* InInstigator, const FLootSpawnEntry& InLoot)
{
	SpawnLootEntries(InInstigator, {}, MakeArrayView(&InLoot, 1));
}

UObject* ULootComponent::SpawnerContext(AActor* Instigator)
{
	return IsValid(Instigator) ? static_cast<UObject*>(Instigator) : static_cast<UObject*>(this);
}

FLootSpawnDefinition ULootComponent::MakeDefinition(AActor* Instigator, const FVector& Offset) const
{
	FLootSpawnDefinition Definition;
	AActor* Owner = GetOwner();
	Definition.Source = Owner;
	Definition.SourceClass = Owner != nullptr ? Owner->GetClass() : nullptr;
	Definition.bSourceReplicated = Owner != nullptr && Owner->GetIsReplicated();
	Definition.SourceGuid = LootSourceGuid;
	Definition.Instigator = Instigator;
	// Offset is in world axes and is added after GetLootSpawnLocation has clamped to the bounds,
	// so the clamp does not take it into account.
	Definition.Transform = FTransform(FQuat::Identity, GetLootSpawnLocation(Instigator) + Offset, FVector::OneVector);
	return Definition;
}

// Sends one request for each entry, so each entry is rolled on its own. The loop reuses one
// definition and writes all four entry fields on every pass, so nothing carries over from the
// entry before.
void ULootComponent::SpawnLootEntries(AActor* Instigator, const TArray<AActor*>& DamagedTargets, TConstArrayView<FLootSpawnEntry> Entries)
{
	FLootSpawnDefinition Definition = MakeDefinition(Instigator, FVector::ZeroVector);
	for (AActor* Target : DamagedTargets)
	{
		Definition.DamagedTargets.Add(Target);
	}
	WithLootSpawnerComponent(SpawnerContext(Instigator), [&](ULootSpawnerComponent& Spawner) {
		for (const FLootSpawnEntry& Entry : Entries)
		{
			if (Entry.LootGroup == ECollectibleDropGroup::UNKNOWN)
			{
				continue;
			}
			Definition.LootGroup = Entry.LootGroup;
			Definition.LootProbability = Entry.LootProbability;
			Definition.AltLootGroup = Entry.AltLootGroup;
			Definition.LootCount = Entry.LootCount;
			Spawner.Server_SpawnLoot(Definition);
		}
	});
}

void ULootComponent::SpawnManualPolicyLoot(APlayerCharacter* InPlayerCharacter, FLootResult LootResult, ECollectibleSpawnPolicy SpawnPolicy, AActor* InInstigator, bool bFlyOut,
	bool bRandomSpawnOffset, FVector SpawnOffset)
{
	// The request stays Shared with one copy whatever the policy: the given result spawns once
	// for everybody.
	FLootSpawnDefinition Definition = MakeDefinition(InInstigator, SpawnOffset);
	Definition.bFlyOut = bFlyOut;
	Definition.bRandomSpawnOffset = bRandomSpawnOffset;
	WithLootSpawnerComponent(SpawnerContext(InInstigator), [&](ULootSpawnerComponent& Spawner) { Spawner.Server_SpawnManualLoot(Definition, LootResult); });
}

void ULootComponent::SpawnSpecificPolicyLoot(APlayerCharacter* InPlayerCharacter, ECollectibleDropGroup LootGroup, ECollectibleSpawnPolicy SpawnPolicy, AActor* InInstigator,
	bool bFlyOut, bool bRandomSpawnOffset, FVector SpawnOffset)
{
	FLootSpawnDefinition Definition = MakeDefinition(InInstigator, SpawnOffset);
	Definition.LootGroup = LootGroup;
	Definition.bFlyOut = bFlyOut;
	Definition.bRandomSpawnOffset = bRandomSpawnOffset;
	ULootManager* LootManager = ULootManager::Get(this);
	// The policy is expanded here because the interacting player is known here; the spawner
	// expands again with no interacter. What it receives is already Shared or one of the Specific
	// policies, and those expand to themselves once, so nothing is doubled. For Each in co-op the
	// table is asked twice, and the two players may get different items.
	ExpandCollectibleSpawnPolicy(this, SpawnPolicy, InPlayerCharacter, [&](ECollectibleSpawnPolicy Spawn, ECollectibleUserPolicy User) {
		Definition.SpawnPolicy = Spawn;
		FLootResult Result;
		if (LootManager != nullptr && LootManager->DetermineLoot(LootGroup, Spawn, Result))
		{
			WithLootSpawnerComponent(SpawnerContext(InInstigator), [&](ULootSpawnerComponent& Spawner) { Spawner.Server_SpawnSpecificLoot(Definition, Result); });
		}
	});
}

void ULootComponent::MultiplyLootGroupCount(ECollectibleDropGroup LootGroup, float Multiplier)
{
	for (FLootSpawnEntry& Entry : Loot)
	{
		if (Entry.LootGroup == LootGroup)
		{
			// An entry of 3 with a multiplier of 1.5 becomes 4.5 and is stored as 5. The entry
			// itself changes, so a second call multiplies the 5.
			Entry.LootCount = RoundLootCount(static_cast<float>(Entry.LootCount) * Multiplier);
		}
	}
}

FVector ULootComponent::DetermineSpawnOffset(APlayerCharacter* PlayerCharacter, float Size) const
{
	if (!UCorvainMultiplayerStatics::IsMultiplayer(this))
	{
		return FVector::ZeroVector;
	}
	const FVector Forward = GetComponentQuat().GetForwardVector();
	// A null player counts as the host. With forward (1, 0, 0) and Size 100 the host's copy moves
	// by (100, 0, 0) and the client's by (-100, 0, 0), which keeps the two apart.
	const bool bClient = PlayerCharacter != nullptr && PlayerCharacter->IsClient();
	return (bClient ? -Forward : Forward) * Size;
}

FVector ULootComponent::GetLootSpawnLocation(AActor* Actor) const
{
	// Without a valid actor, or with the adjustment off, the component's own place is used as it
	// is, and the bounds clamp is skipped as well.
	if (!IsValid(Actor) || !bAdjustSpawnLocationEnabled)
	{
		return GetComponentLocation();
	}
	const USceneComponent* Root = Actor->GetRootComponent();
	const FVector Location = UCorvainHelperLibrary::FindFurthestPositionOverGroundBetweenPointAndPlayer(this, GetComponentLocation(), Root != nullptr ? Root->GetComponentLocation() : FVector::ZeroVector);
	return ClampToBounds(Location);
}

FVector ULootComponent::ClampToBounds(const FVector& Location) const
{
	TActorIterator<AOutOfBoundsManager> Manager(GetWorld());
	TArray<USplineComponent*> Splines;
	// A level without a bounds manager has no limit, so the location is returned unchanged.
	if (!Manager || !Manager->IsPointOutOfBounds(Location, Splines, 4))
	{
		return Location;
	}
	// Onto the nearest edge, in the ground plane; the height stays.
	FVector Clamped = Location;
	// Squared ground distances are enough for a comparison. For (100, 50, 20) and edge points (90,
	// 50, 0) and (100, 80, 0) they are 100 and 900, so the result is (90, 50, 20). With no splines
	// the location stays.
	float Nearest = MAX_flt;
	for (int32 Index = Splines.Num() - 1; Index >= 0; --Index)
	{
		const FVector OnEdge = Splines[Index]->FindLocationClosestToWorldLocation(Location, ESplineCoordinateSpace::World);
		const float Distance = FVector::DistSquared2D(OnEdge, Location);
		if (Distance < Nearest)
		{
			Nearest = Distance;
			Clamped.X = OnEdge.X;
			Clamped.Y = OnEdge.Y;
		}
	}
	return Clamped;
}

void ULootComponent::BroadcastSpawn(const FLootSpawnNotification& Notification)
{
	OnSpawnLoot.Broadcast(this, Notification);
}
