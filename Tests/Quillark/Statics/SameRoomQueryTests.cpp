// The same-room query test on a generated level of two rooms side by side (the statics' world).
#include "StaticsWorldTest.h"

#include "EnvironmentQuery/EnvQueryTypes.h"
#include "Game/AI/EnvQuery/EnvQueryTest_InSameRoom.h"
#include "Game/Player/PlayerCharacter.h"

#include <gtest/gtest.h>

namespace
{
class FSameRoomQueryTest : public FStaticsWorldTest
{
protected:
	void SetUp() override
	{
		FStaticsWorldTest::SetUp();
		AddRoom(TEXT("Hall"), FVector(400.f, 0.f, 0.f), FVector(1000.f));
		AddRoom(TEXT("Cellar"), FVector(1400.f, 0.f, 0.f), FVector(1000.f));
	}

	// Which items the test keeps for the querier.
	TArray<bool> Kept(AActor* Querier, const TArray<FVector>& Items)
	{
		FEnvQueryInstance Instance;
		Instance.World = World;
		Instance.Owner = Querier;
		for (const FVector& Item : Items)
		{
			Instance.AddItemLocation(Item);
		}
		Instance.NumValidItems = Items.Num();
		Instance.ItemValues.Init(UEnvQueryTypes::SkippedItemValue, Items.Num());
		NewObject<UEnvQueryTest_InSameRoom>(World)->RunTest(Instance);
		TArray<bool> Out;
		for (const FEnvQueryItem& Item : Instance.Items)
		{
			Out.Add(!Item.bIsDiscarded);
		}
		return Out;
	}
};
} // namespace

TEST_F(FSameRoomQueryTest, OnAGeneratedLevelOnlyTheQueriersRoomPasses)
{
	const FVector InHall(200.f, 0.f, 0.f);
	const FVector InCellar(1800.f, 0.f, 0.f);
	const FVector Outside(0.f, 5000.f, 0.f);
	EXPECT_EQ(Kept(SpawnCharacter(InHall), {InHall + FVector(100.f, 0.f, 0.f), InCellar, Outside}), (TArray<bool>{true, false, false}));
	// Two places outside every room count as the same room.
	EXPECT_EQ(Kept(SpawnCharacter(Outside), {Outside + FVector(0.f, 500.f, 0.f), InHall}), (TArray<bool>{true, false}));
}
