/*
 * Reports on the room the local player is in. Action takes the room index and its state from the
 * progress manager, the name from the biome's map, and then walks the enemy manager's list and the
 * world's doors for what belongs to that room. Each missing source lowers bSuccess or leaves its
 * defaults, but the reply is filled in either way.
 */
#include "Game/Automation/GetCurrentRoomInfo.h"

#include "Dom/JsonObject.h"
#include "Game/Automation/QPAJsonHelper.h"
#include "Dom/JsonValue.h"
#include "Engine/World.h"
#include "EngineUtils.h"
#include "Game/Biomes/BiomeManager.h"
#include "Game/Components/HealthComponent.h"
#include "Game/Enemies/EnemyBase.h"
#include "Game/Enemies/EnemyManager.h"
#include "Game/LevelGen/LevelGenMap.h"
#include "Game/LevelGen/LevelGenMapIngame.h"
#include "Game/LevelObjects/Door.h"
#include "Game/Player/ProgressManager.h"

const TCHAR* const UGetCurrentRoomInfo::CommandName = TEXT("GetCurrentRoomInfo");

void UGetCurrentRoomInfo::BeginPlay()
{
	Super::BeginPlay();
	RegisterCommand(*this, CommandName, owner, parent);
}

namespace
{
	// The counts overlap: an elite that matters for the lockdown adds one to both Enemies and
	// Elites.
	struct FRoomCounts
	{
		int32 Enemies = 0;
		int32 Elites = 0;
		int32 Bosses = 0;
	};

	TSharedPtr<FJsonValue> DescribeEnemy(const AEnemyBase& Enemy)
	{
		TSharedPtr<FJsonObject> Object = MakeShared<FJsonObject>();
		Object->SetStringField(TEXT("Name"), Enemy.GetName());
		Object->SetStringField(TEXT("Class"), Enemy.GetClass()->GetName());
		Object->SetNumberField(TEXT("Health"), static_cast<double>(Enemy.GetHealthComponent()->GetHealth()));
		return MakeShared<FJsonValueObject>(Object);
	}
}

bool UGetCurrentRoomInfo::Action(const QPAConnectionManager* Manager, TSharedPtr<FJsonObject> Request, TSharedPtr<FJsonObject> Reply)
{
	QPAJsonHelper::SetCommand(Reply, CommandName);
	bool bSuccess = true;
	// Stays -1 without a progress manager, which also skips the map, enemy and door lookups below.
	int32 Room = -1;
	bool bLockdown = false;
	bool bCleared = false;
	if (const UProgressManager* Progress = UProgressManager::Get(this))
	{
		Room = Progress->GetLocalPlayerRoom();
		bLockdown = Progress->IsRoomLockeddown(Room);
		bCleared = Progress->ClearedRooms.Contains(Room);
	}
	else
	{
		bSuccess = false;
	}
	FString Name = TEXT("<Unknown>");
	FRoomCounts Counts;
	TArray<TSharedPtr<FJsonValue>> Enemies;
	TArray<TSharedPtr<FJsonValue>> Doors;
	// A negative room from an existing progress manager is not a failure: the reply keeps
	// "<Unknown>" and empty lists, and the result stays true.
	if (Room >= 0)
	{
		const UBiomeManager* Biomes = UBiomeManager::Get(this);
		const ULevelGenMapIngame* Map = IsValid(Biomes) ? Biomes->m_biomeMap : nullptr;
		if (!IsValid(Map))
		{
			bSuccess = false;
		}
		else
		{
			// The index is checked against the map's rooms before the name is read: with 12 rooms,
			// 11 is the last one accepted. Past that the call fails, yet enemies and doors are
			// still collected.
			if (Map->MapData != nullptr && Room < Map->MapData->Rooms.Num())
			{
				Name = Map->GetRoomName(Room);
			}
			else
			{
				bSuccess = false;
			}
			const AEnemyManager* EnemyManager = AEnemyManager::TryGet(this);
			if (IsValid(EnemyManager))
			{
				for (const AEnemyBase* Enemy : EnemyManager->GetEnemies())
				{
					if (!IsValid(Enemy) || Enemy->GetCurrentRoomIndex() != Room)
					{
						continue;
					}
					// "EnemyCount" can be smaller than the "Enemies" array. A relevant elite and a
					// boss that is not relevant give EnemyCount 1, EliteCount 1, BossCount 1 and
					// two entries.
					Counts.Enemies += Enemy->IsRelevantForRoomLockdown() ? 1 : 0;
					Counts.Elites += Enemy->IsElite() ? 1 : 0;
					Counts.Bosses += Enemy->IsBoss() ? 1 : 0;
					Enemies.Add(DescribeEnemy(*Enemy));
				}
			}
			for (TActorIterator<ADoor> It(GetWorld()); It; ++It)
			{
				if (IsValid(*It) && It->IsConnectedToRoom(Room))
				{
					Doors.Add(CreateActorJson(*It));
				}
			}
		}
	}
	QPAJsonHelper::SetNumber(Reply, TEXT("Index"), Room);
	QPAJsonHelper::SetString(Reply, TEXT("Name"), Name);
	QPAJsonHelper::SetBool(Reply, TEXT("IsLockdown"), bLockdown);
	QPAJsonHelper::SetBool(Reply, TEXT("IsCleared"), bCleared);
	QPAJsonHelper::SetNumber(Reply, TEXT("EnemyCount"), Counts.Enemies);
	QPAJsonHelper::SetNumber(Reply, TEXT("EliteCount"), Counts.Elites);
	QPAJsonHelper::SetNumber(Reply, TEXT("BossCount"), Counts.Bosses);
	Reply->SetArrayField(TEXT("Enemies"), Enemies);
	Reply->SetArrayField(TEXT("Doors"), Doors);
	return bSuccess;
}
