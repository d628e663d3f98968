#include "Game/Spawning/RoomOverseer.h"

#include "CorvainGameplayStatics.h"
#include "Engine/World.h"
#include "Game/Biomes/BiomeManager.h"
#include "Game/Components/RoomLockdownControlComponent.h"
#include "Game/Enemies/EnemyBase.h"
#include "Game/LevelGen/LevelGenMapIngame.h"
#include "Game/Player/ProgressManager.h"
#include "Kismet/KismetMathLibrary.h"

namespace
{
void ApplySpawnInfoToEnemy(AEnemyBase& Enemy, const FCategoryMaterializerSpawnInfo& SpawnInfo)
{
	if (!SpawnInfo.bUseMaterializerSpawnInfo)
	{
		if (UKismetMathLibrary::RandomBoolWithWeight(UCorvainGameplayStatics::GetEliteEnemyProbability(&Enemy)))
		{
			Enemy.SetElite(true);
		}
		return;
	}
	Enemy.SetElite(SpawnInfo.bElite);
	Enemy.SetEnemyID(static_cast<int32>(SpawnInfo.EnemyID));
	if (SpawnInfo.bMaterializerHasLockdownComponent)
	{
		URoomLockdownControlComponent::AddWithSettings(&Enemy, SpawnInfo.bLockdownComponentIsAutoLockdown,
			SpawnInfo.bLockdownComponentLocksdownWhenPlayerSeen, SpawnInfo.EnabledInBiomes);
	}
}
}

bool ARoomOverseer::IsSingleRoomPIE(const UObject* WorldContextObject)
{
	UBiomeManager* BiomeManager = UBiomeManager::Get(WorldContextObject);
	if (BiomeManager == nullptr)
	{
		return false;
	}
	return BiomeManager->GetAndCacheBootMode() == EBootMode::SingleRoomPIE && BiomeManager->m_biomeMap == nullptr;
}

int32 ARoomOverseer::GetActorRoomIndex(const AActor* Actor, int32 PreferredRoomIndex)
{
	if (!IsValid(Actor))
	{
		return -1;
	}
	if (IsSingleRoomPIE(Actor))
	{
		return 0;
	}
	const ULevelGenMapIngame* Map = UBiomeManager::GetCurrentBiomeMap(Actor);
	if (Map == nullptr || Map->MapData == nullptr)
	{
		return -1;
	}
	return Map->GetPositionRoomIndex(Actor->GetActorLocation(), PreferredRoomIndex);
}

bool ARoomOverseer::IsAnyPlayerInsideRoomVolume(const UObject* WorldContextObject, int32 RoomIndex)
{
	const UProgressManager* Progress = UProgressManager::Get(WorldContextObject);
	if (!IsValid(Progress))
	{
		return false;
	}
	for (const TPair<int32, int32>& Entry : Progress->PlayerIdToRoomIndex)
	{
		if (Entry.Value == RoomIndex)
		{
			return true;
		}
	}
	return false;
}

AActor* ARoomOverseer::SpawnRoomActor(const UObject* WorldContextObject, TSubclassOf<AActor> ActorClass, FVector SpawnLocation,
	FRotator SpawnRotation, FCategoryMaterializerSpawnInfo SpawnMaterializerInfo)
{
	UWorld* World = WorldContextObject ? WorldContextObject->GetWorld() : nullptr;
	if (World == nullptr || ActorClass == nullptr || World->IsNetMode(NM_Client))
	{
		return nullptr;
	}
	const FTransform Transform(SpawnRotation, SpawnLocation, FVector::OneVector);
	AActor* Actor = World->SpawnActorDeferred<AActor>(ActorClass, Transform, nullptr, nullptr,
		ESpawnActorCollisionHandlingMethod::AdjustIfPossibleButAlwaysSpawn);
	if (Actor == nullptr || Actor->IsPendingKillPending())
	{
		return Actor;
	}
	if (AEnemyBase* Enemy = Cast<AEnemyBase>(Actor))
	{
		ApplySpawnInfoToEnemy(*Enemy, SpawnMaterializerInfo);
	}
	if (Actor->GetClass()->ImplementsInterface(UMaterializerInterface::StaticClass()))
	{
		IMaterializerInterface::Execute_SetupMaterializerSpawnInfo(Actor, SpawnMaterializerInfo);
	}
	Actor->FinishSpawning(Transform);
	return Actor;
}
