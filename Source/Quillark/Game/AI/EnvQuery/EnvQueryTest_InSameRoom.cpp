/*
 * Compares room indices from the current biome's map to tell whether an item shares the context's
 * room. RunTest finds the context's room once, then looks up a room for each item.
 */
#include "Game/AI/EnvQuery/EnvQueryTest_InSameRoom.h"

#include "CorvainGameState.h"
#include "EnvironmentQuery/Contexts/EnvQueryContext_Querier.h"
#include "EnvironmentQuery/Items/EnvQueryItemType.h"
#include "Game/Biomes/BiomeManager.h"
#include "Game/LevelGen/LevelGenMapIngame.h"
#include "GameFramework/Actor.h"

#define LOCTEXT_NAMESPACE "EnvQueryTest"

UEnvQueryTest_InSameRoom::UEnvQueryTest_InSameRoom()
{
	ValidItemType = UEnvQueryItemType_VectorBase::StaticClass();
	SetWorkOnFloatValues(false);
	Context = UEnvQueryContext_Querier::StaticClass();
}

void UEnvQueryTest_InSameRoom::RunTest(FEnvQueryInstance& QueryInstance) const
{
	// A test instanced in a query asset has no world of its own: the query's world stands in.
	const UObject* WorldContext = GetWorld() != nullptr ? static_cast<const UObject*>(this) : QueryInstance.World;
	const ACorvainGameState* GameState = ACorvainGameState::Get(WorldContext);
	const ULevelGenMapIngame* Map = GameState != nullptr ? UBiomeManager::GetCurrentBiomeMap(GameState) : nullptr;
	BoolValue.BindData(QueryInstance.Owner.Get(), QueryInstance.QueryID);
	const bool bWanted = BoolValue.GetValue();
	TArray<AActor*> Actors;
	// A context that yields no actors ends the run with no item scored; this is also what makes
	// Actors[0] below valid.
	if (!QueryInstance.PrepareContext(Context, Actors))
	{
		return;
	}
	// When this is false, bSame below short-circuits to true, so a null Map is not dereferenced.
	const bool bGenerated = GameState != nullptr && GameState->IsGeneratedMap() && Map != nullptr;
	// With the context in room 3, an item in room 3 gives true and one in room 5 gives false;
	// INDEX_NONE is the answer asked for where no room is found.
	const int32 ContextRoom = bGenerated ? Map->GetPositionRoomIndex(Actors[0]->GetActorLocation(), INDEX_NONE) : INDEX_NONE;
	for (FEnvQueryInstance::ItemIterator It(this, QueryInstance); It; ++It)
	{
		const bool bSame = !bGenerated || Map->GetPositionRoomIndex(QueryInstance.GetItemAsLocation(*It), INDEX_NONE) == ContextRoom;
		It.SetScore(TestPurpose, FilterType, bSame, bWanted);
	}
}

FText UEnvQueryTest_InSameRoom::GetDescriptionTitle() const
{
	return LOCTEXT("InSameRoomTitle", "In Same Room");
}

FText UEnvQueryTest_InSameRoom::GetDescriptionDetails() const
{
	return GetDescriptionTitle();
}

#undef LOCTEXT_NAMESPACE
