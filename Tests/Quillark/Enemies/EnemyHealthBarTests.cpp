// What an enemy tells the HUD about its floating health bar.
#include "EnemyWorldTest.h"

#include "Game/Characters/HasHealthBar.h"
#include "Game/Enemies/FlyingEnemyBase.h"
#include "Game/Enemies/ImmobilizingHazardEnemy.h"

using FEnemyHealthBarTest = FEnemyWorldTest;

// Every enemy kind has a bar divided at a third and two thirds; a boss shows none of its own
// here, and a request to hide it lasts this frame and the next.
TEST_F(FEnemyHealthBarTest, AnEnemysBarIsDividedInThirdsShownUnlessABossAndHiddenForTwoFrames)
{
	for (UClass* Class : {AEnemyBase::StaticClass(), AFlyingEnemyBase::StaticClass(), AImmobilizingHazardEnemy::StaticClass()})
	{
		EXPECT_TRUE(Class->ImplementsInterface(UHasHealthBar::StaticClass())) << *Class->GetName();
	}
	struct FCase
	{
		const TCHAR* Name;
		UClass* Class;
		bool bShown;
	};
	const FCase Cases[] = {
		{TEXT("an enemy"), AEnemyTestEnemy::StaticClass(), true},
		{TEXT("a boss"), AEnemyTestBoss::StaticClass(), false},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		AEnemyTestEnemy* Enemy = SpawnEnemy(FVector::ZeroVector, nullptr, Case.Class);
		ASSERT_NE(Enemy, nullptr);
		EXPECT_EQ(IHasHealthBar::Execute_GetHealthBarDivisors(Enemy), TArray<float>({0.33f, 0.66f}));
		EXPECT_EQ(IHasHealthBar::Execute_ShouldShowHealthBar(Enemy), Case.bShown);
		EXPECT_FALSE(IHasHealthBar::Execute_WasRequestedToHideHealthBar(Enemy));
		Enemy->RequestHideHealthBar();
		EXPECT_TRUE(IHasHealthBar::Execute_WasRequestedToHideHealthBar(Enemy));
		Step();
		EXPECT_TRUE(IHasHealthBar::Execute_WasRequestedToHideHealthBar(Enemy)) << "the next frame too";
		Step();
		EXPECT_FALSE(IHasHealthBar::Execute_WasRequestedToHideHealthBar(Enemy));
	}
}
