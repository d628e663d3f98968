#include "Game/Components/LootSpawnerComponent.h"

#include "Kismet/GameplayStatics.h"

ULootSpawnerComponent::ULootSpawnerComponent()
{
	SetIsReplicatedByDefault(true);
}

bool ULootSpawnerComponent::AcceptsRequest(const FLootSpawnDefinition& LootDefinition, const TCHAR* Call)
{
	const float Probability = LootDefinition.LootProbability;
	const TCHAR* Why = PendingSpawns.Num() >= MaxPendingSpawns ? TEXT("the queue is full")
		: !FMath::IsFinite(Probability) || Probability < 0.f || Probability > 1.f ? TEXT("a probability outside 0 to 1")
		: LootDefinition.LootCount < 1 || LootDefinition.LootCount > MaxLootCount ? TEXT("a count no loot source gives")
		: LootDefinition.Transform.ContainsNaN() ? TEXT("a place that is no number")
		: nullptr;
	if (Why == nullptr)
	{
		return true;
	}
	int32 HeldBack = 0;
	if (RefusedRequestWarning.ShouldLog(UGameplayStatics::GetRealTimeSeconds(this), HeldBack))
	{
		UE_LOG(LogTemp, Warning, TEXT("%s: refused %s: %s (%d more held back since the last warning)"), *GetNameSafe(GetOwner()), Call, Why, HeldBack);
	}
	return false;
}

void ULootSpawnerComponent::Server_SpawnLoot_Implementation(const FLootSpawnDefinition& LootDefinition)
{
	if (!AcceptsRequest(LootDefinition, TEXT("Server_SpawnLoot")))
	{
		return;
	}
	FPendingLootSpawn& Pending = PendingSpawns.AddDefaulted_GetRef();
	Pending.Definition = LootDefinition;
}

void ULootSpawnerComponent::Server_SpawnSpecificLoot_Implementation(const FLootSpawnDefinition& LootDefinition, const FLootResult& LootResult)
{
	if (!AcceptsRequest(LootDefinition, TEXT("Server_SpawnSpecificLoot")))
	{
		return;
	}
	FPendingLootSpawn& Pending = PendingSpawns.AddDefaulted_GetRef();
	Pending.Definition = LootDefinition;
	Pending.bHasResult = true;
	Pending.Result = LootResult;
}
