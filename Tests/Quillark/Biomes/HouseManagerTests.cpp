#include "BiomeTestTypes.h"
#include "BiomeWorldTest.h"
#include "CorvainGameState.h"
#include "Game/Biomes/BiomeManager.h"
#include "Game/Biomes/HouseManager.h"

#include <gtest/gtest.h>

namespace
{
	class FHouseManagerTest : public FBiomeWorldTest
	{
	protected:
		UHouseManager* House() const { return UHouseManager::Get(World); }

		// Notes the house's broadcasts in order.
		void Watch()
		{
			Recorder = Record();
			Recorder->Events.Reset();
			Recorder->Watch(House());
		}

		UBiomeEventRecorder* Recorder = nullptr;
	};
}

TEST_F(FHouseManagerTest, APlayerMayEnterAgainWhileInsideButNotAfterLeavingUntilTheBiomeChanges)
{
	EXPECT_TRUE(House()->CanEnterHouse());
	House()->EnterHouse();
	EXPECT_TRUE(House()->CanEnterHouse());
	House()->LeftHouse();
	EXPECT_FALSE(House()->CanEnterHouse());
	Biomes()->SetCurrentBiomeState(EBiomeState::Running);
	EXPECT_TRUE(House()->CanEnterHouse());
}

TEST_F(FHouseManagerTest, APartnersCountdownWaitsItsDelayThenRunsItsDurationAndExpiresOnce)
{
	Watch();
	House()->EnterHouse();
	House()->RecieveLeaveCountdown(nullptr, 2.f, 5.f);
	EXPECT_FALSE(House()->CanEnterHouse()) << "locked";
	Step(FMath::CeilToInt(1.9f / DeltaSeconds));
	EXPECT_FALSE(House()->IsCountdownActive());
	Step(FMath::CeilToInt(0.2f / DeltaSeconds));
	EXPECT_TRUE(House()->IsCountdownActive());
	ASSERT_EQ(Recorder->Events, TArray<FString>({TEXT("active")}));
	Step(FMath::CeilToInt(4.8f / DeltaSeconds));
	EXPECT_EQ(Recorder->Events.Num(), 1) << "still running";
	Step(FMath::CeilToInt(0.3f / DeltaSeconds));
	EXPECT_EQ(Recorder->Events, TArray<FString>({TEXT("active"), TEXT("expired"), TEXT("inactive")}));
	EXPECT_EQ(House()->GetCountdownTimeRemaining(), 0.f);
}

TEST_F(FHouseManagerTest, ACancelOrLeavingEndsTheCountdownWithoutExpiringAndOutsideOnlyLocks)
{
	Watch();
	House()->EnterHouse();
	House()->RecieveLeaveCountdown(nullptr, 0.f, 5.f);
	Step(2);
	ASSERT_TRUE(House()->IsCountdownActive());
	House()->CancelLeaveCountdown();
	Step();
	EXPECT_EQ(Recorder->Events, TArray<FString>({TEXT("active"), TEXT("inactive")}));

	House()->RecieveLeaveCountdown(nullptr, 0.f, 5.f);
	Step(2);
	House()->LeftHouse();
	Step(2);
	EXPECT_FALSE(House()->IsCountdownActive());
	House()->EnterHouse();
	Step(2);
	EXPECT_FALSE(House()->IsCountdownActive()) << "leaving stopped it";
	EXPECT_FALSE(Recorder->Events.Contains(TEXT("expired")));

	Biomes()->SetCurrentBiomeState(EBiomeState::Running);
	House()->RecieveLeaveCountdown(nullptr, 0.f, 5.f);
	Step(2);
	EXPECT_FALSE(House()->IsCountdownActive()) << "outside: no countdown";
	EXPECT_FALSE(House()->CanEnterHouse()) << "but the house is locked";
}

// The biome's state changes as a resumed run boots; the resume's house state is applied after
// the biome runs, so the clearing on each state change does not wipe it.
TEST_F(FHouseManagerTest, ARestoredHouseStateAfterTheBiomeRunsIsKept)
{
	FHouseManagerData Saved;
	Saved.InHouse = true;
	Saved.bBeenInHouse = true;
	Saved.HouseLocked = true;
	Biomes()->SetCurrentBiomeState(EBiomeState::Booting);
	Biomes()->SetCurrentBiomeState(EBiomeState::Running);
	House()->RestoreHouseData(Saved);
	Step(2);
	EXPECT_TRUE(House()->IsInHouse());
	EXPECT_TRUE(House()->GetHouseData().HouseLocked);
	EXPECT_FALSE(House()->CanEnterHouse());
	Biomes()->SetCurrentBiomeState(EBiomeState::Shutdown);
	EXPECT_FALSE(House()->IsInHouse()) << "every state change forgets the house";
}
