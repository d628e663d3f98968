// The audio manager's counts of the enemies fighting the player: the total and one parameter per
// class, sent on change only.
#include "EnemyThreatTestTypes.h"
#include "EnemyWorldTest.h"

#include "AkAudioDevice.h"
#include "Game/Audio/AudioManager.h"
#include "Game/Biomes/BiomeManager.h"
#include "Game/Enemies/EnemyManager.h"
#include "Game/Player/CorvainPlayerController.h"
#include "Game/Player/PlayerCharacter.h"

#include <gtest/gtest.h>

namespace
{
class FEnemyAudioCountTest : public FEnemyWorldTest
{
protected:
	void SetUp() override
	{
		FEnemyWorldTest::SetUp();
		APlayerCharacter* Host = PlaceHost(FVector::ZeroVector);
		FEnemyAudioThreatSettingsGroup Group;
		Group.Enemies.Add(TSoftClassPtr<AEnemyBase>(AEnemyTestEnemy::StaticClass()));
		Group.Settings.BaseThreatValuePerEnemy = 1.f;
		Group.Settings.MaxTotalThreatFromEnemyType = 100.f;
		Manager()->EnemyAudioThreatSettings.GroupThreatSettings = {Group};
		Audio = World->SpawnActor<AAudioManager>();
		Audio->AddPlayer(Host);
		// The player stands in a room.
		Audio->GetLocalPlayerInfo(nullptr)->AmbienceRoomIndex = 0;
	}

	AEnemyTestEnemy* Fighter(const FVector& Location, UClass* Class, EAggressionState State = EAggressionState::EAS_InCombat)
	{
		AEnemyTestEnemy* Enemy = SpawnEnemy(Location, [](AEnemyTestEnemy* New) { New->AIControllerClass = nullptr; }, Class);
		Enemy->SetAggressionStateForTest(State);
		Enemy->GetCurrentEnemyStatus().AggressionState = uint8(State);
		return Enemy;
	}

	void Count()
	{
		Audio->ProcessEvent(Audio->FindFunction(TEXT("UpdateEnemyCounts")), nullptr);
	}

	// The global value last sent, -1 when none was.
	static float Sent(const TCHAR* Name)
	{
		const float* Value = FAkAudioDevice::Get()->FindGlobalRTPCValue(Name);
		return Value != nullptr ? *Value : -1.f;
	}

	static void Forget(const TCHAR* Name) { FAkAudioDevice::Get()->SetGlobalRTPCValue(Name, -1.f, 0); }

	AAudioManager* Audio = nullptr;
};
}

// Two of one class and one of another in combat, one only alert: 3 = 2 + 1, named without the
// parts the class names lack; the same numbers again send nothing; a class that leaves goes to 0.
TEST_F(FEnemyAudioCountTest, TheCountsOfEnemiesInCombatAreSentPerClassOnChange)
{
	Fighter(FVector(300.f, 0.f, 0.f), AEnemyTestEnemy::StaticClass());
	Fighter(FVector(300.f, 200.f, 0.f), AEnemyTestEnemy::StaticClass());
	AEnemyTestEnemy* Boss = Fighter(FVector(300.f, -200.f, 0.f), AEnemyTestBoss::StaticClass());
	Fighter(FVector(300.f, 400.f, 0.f), AEnemyTestEnemy::StaticClass(), EAggressionState::EAS_Hunting);
	Count();
	EXPECT_EQ(Sent(TEXT("EnemyCount_Total")), 3.f);
	EXPECT_EQ(Sent(TEXT("EnemyCount_EnemyTestEnemy")), 2.f);
	EXPECT_EQ(Sent(TEXT("EnemyCount_EnemyTestBoss")), 1.f);

	Forget(TEXT("EnemyCount_Total"));
	Forget(TEXT("EnemyCount_EnemyTestEnemy"));
	Count();
	EXPECT_EQ(Sent(TEXT("EnemyCount_Total")), -1.f) << "unchanged counts are not sent again";
	EXPECT_EQ(Sent(TEXT("EnemyCount_EnemyTestEnemy")), -1.f);

	Boss->Destroy();
	Count();
	EXPECT_EQ(Sent(TEXT("EnemyCount_Total")), 2.f);
	EXPECT_EQ(Sent(TEXT("EnemyCount_EnemyTestBoss")), 0.f) << "a class that leaves is set to 0 once";
}

// A hand-made level plays as a single room: its counts do not wait for the player to be in a
// room of a map.
TEST_F(FEnemyAudioCountTest, ASingleRoomLevelCountsWithoutAMapRoom)
{
	ASSERT_EQ(UBiomeManager::Get(World)->GetBootMode(), EBootMode::SingleRoomPIE);
	Audio->GetLocalPlayerInfo(nullptr)->AmbienceRoomIndex = -1;
	Fighter(FVector(300.f, 0.f, 0.f), AEnemyTestEnemy::StaticClass());
	Count();
	EXPECT_EQ(Sent(TEXT("EnemyCount_Total")), 1.f);
	EXPECT_EQ(Audio->GetTotalEnemyCount(), 1);
}
