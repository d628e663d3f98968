/*
 * Checks how a spawn visual is chosen, timed and ended. Most tests build a fresh component on a
 * spawned enemy, hand it a list of visuals and a category, and tick it directly, so the world's
 * clock does not take part. The first tick picks a visual at elapsed time zero, later ticks add up
 * time, and the first one past the duration ends the visual and gives back the mesh and the
 * behaviour lock. The last test instead goes through a settings asset and real world steps.
 */
#include "EnemyWorldTest.h"

#include "Components/SkeletalMeshComponent.h"
#include "Game/Enemies/EnemyControllerBase.h"
#include "Game/Enemies/EnemyTweakables.h"
#include "Game/Enemies/SpawnVisualComponent.h"
#include "KZWParticleComponent.h"
#include "ZRNTweakableRegistry.h"

namespace
{
	constexpr float Frame = 1.f / 60.f;

	class FEnemySpawnVisualTest : public FEnemyWorldTest
	{
	protected:
		void SetUp() override
		{
			FEnemyWorldTest::SetUp();
			// A fixed seed makes the random picks the same in every run, so the counts checked
			// below cannot fail now and then.
			FMath::RandInit(132);
			Enemy = SpawnEnemy();
		}

		void TearDown() override
		{
			// Tweakable values are global to the process. Resetting them here, rather than at the
			// end of a test, also covers a test that stops early on a failed assertion.
			FZRNTweakableRegistry::Get().ResetAllToDefaults();
			FEnemyWorldTest::TearDown();
		}

		static FSpawnVisual Visual(const TCHAR* Category, float CustomDuration, bool bHideMesh = false)
		{
			FSpawnVisual Made;
			Made.Category = Category;
			Made.DurationType = ESpawnVisualDurationType::Custom;
			Made.CustomDuration = CustomDuration;
			Made.bHideMesh = bHideMesh;
			return Made;
		}

		// A fresh component on the enemy with the visuals, playing Category from its first tick.
		USpawnVisualComponent* Playing(const TArray<FSpawnVisual>& Visuals, const TCHAR* Category)
		{
			USpawnVisualComponent* Component = NewObject<USpawnVisualComponent>(Enemy);
			Component->RegisterComponent();
			Component->AddSpawnVisuals(Visuals);
			// The category must be set before the tick, because the first tick is where the visual
			// is chosen.
			Component->SetSpawnCategory(Category);
			Tick(*Component);
			return Component;
		}

		static void Tick(USpawnVisualComponent& Component) { Component.TickComponent(Frame, LEVELTICK_All, nullptr); }

		AEnemyTestEnemy* Enemy = nullptr;
	};
}

TEST_F(FEnemySpawnVisualTest, OneVisualOfTheSpawnCategoryIsPickedAtRandom)
{
	// The durations double as labels: 1 and 3 mark the two Portal visuals and 2 marks the Drop
	// one, so the picked duration tells which visual was taken.
	const TArray<FSpawnVisual> Visuals = {Visual(TEXT("Portal"), 1.f), Visual(TEXT("Drop"), 2.f), Visual(TEXT("Portal"), 3.f)};
	TMap<float, int32> Picks;
	for (int32 Trial = 0; Trial < 400; ++Trial)
	{
		const FSpawnVisual* Active = Playing(Visuals, TEXT("Portal"))->GetActiveSpawnVisual();
		ASSERT_NE(Active, nullptr);
		++Picks.FindOrAdd(Active->CustomDuration);
	}
	EXPECT_EQ(Picks.Find(2.f), nullptr) << "the Drop visual never";
	// With two equal chances, 400 trials give 200 each with a standard deviation of 10, so 40
	// leaves four deviations of room.
	EXPECT_NEAR(Picks.FindRef(1.f), 200, 40);
	EXPECT_NEAR(Picks.FindRef(3.f), 200, 40);
	EXPECT_EQ(Playing(Visuals, TEXT("Ship"))->GetActiveSpawnVisual(), nullptr) << "no visual of that category";

	// A category with more visuals than the candidate list chooses among the first of them.
	TArray<FSpawnVisual> Many;
	for (int32 Index = 0; Index < 100; ++Index)
	{
		Many.Add(Visual(TEXT("Portal"), static_cast<float>(Index)));
	}
	for (int32 Trial = 0; Trial < 50; ++Trial)
	{
		// Each duration equals the visual's index, so a value below MaxCandidates means that the
		// pick came from the front of the list.
		EXPECT_LT(Playing(Many, TEXT("Portal"))->GetActiveSpawnVisual()->CustomDuration, static_cast<float>(USpawnVisualComponent::MaxCandidates));
	}
}

TEST_F(FEnemySpawnVisualTest, APhaseCountsTheVisualOutAndItEndsOnceItsDurationHasPassed)
{
	UKZWParticleComponent* Effect = NewObject<UKZWParticleComponent>(Enemy, TEXT("PortalFx"));
	Effect->RegisterComponent();
	FSpawnVisual Portal = Visual(TEXT("Portal"), 1.5f);
	Portal.VFXComponent = TEXT("portalfx");
	Portal.SkeletalMeshName = TEXT("body");
	USpawnVisualComponent* Component = Playing({Portal}, TEXT("Portal"));
	EXPECT_EQ(Effect->GetNumResets(), 1) << "started from its beginning, matched ignoring case";
	EXPECT_EQ(Effect->FindSkeletalMeshComponent(TEXT("body")), Enemy->GetMesh());
	EXPECT_FLOAT_EQ(Effect->FindParameter(TEXT("phase"))->GetFloat(), 0.f);
	Tick(*Component);
	// The phase is elapsed time over duration. The tick that started the visual left it at 0, so
	// this second one gives (1/60) / 1.5, about 0.011.
	EXPECT_NEAR(Effect->FindParameter(TEXT("phase"))->GetFloat(), Frame / 1.5f, 1e-4f);
	int32 Ticks = 1;
	// 1.5 s takes about 90 ticks. The bound of 200 only stops the loop if the visual never ends.
	while (Component->GetActiveSpawnVisual() != nullptr && Ticks < 200)
	{
		Tick(*Component);
		++Ticks;
	}
	EXPECT_GT(Component->GetElapsedTime(), 1.5f);
	// One frame earlier the elapsed time must not have been past 1.5 s, which proves that the
	// visual did not linger for further ticks. The small tolerance covers the summed float error.
	EXPECT_LT(Component->GetElapsedTime() - Frame, 1.5f + 1e-4f) << "the first tick past 1.5 s ends it";
	EXPECT_EQ(Effect->GetNumActivations(), 1);
	EXPECT_FALSE(Effect->IsActive());
	EXPECT_FALSE(Component->IsComponentTickEnabled());
}

TEST_F(FEnemySpawnVisualTest, ZeroDurationsEndOnTheSecondTick)
{
	EnemyTweakables::SpawnDuration.GetMutable() = 0.f;
	FSpawnVisual Global = Visual(TEXT("Portal"), 0.f);
	Global.DurationType = ESpawnVisualDurationType::DefaultGlobal;
	FSpawnVisual NoAnimation = Visual(TEXT("Portal"), 0.f);
	NoAnimation.DurationType = ESpawnVisualDurationType::MatchAnimation;
	// Three ways to arrive at zero: the global duration set to 0, a custom 0, and matching an
	// animation when none is given. In each case the visual is still active after its first tick,
	// because the end is tested only from the second on.
	for (const FSpawnVisual& Case : {Global, Visual(TEXT("Portal"), 0.f), NoAnimation})
	{
		USpawnVisualComponent* Component = Playing({Case}, TEXT("Portal"));
		ASSERT_NE(Component->GetActiveSpawnVisual(), nullptr) << static_cast<int32>(Case.DurationType);
		Tick(*Component);
		EXPECT_EQ(Component->GetActiveSpawnVisual(), nullptr) << static_cast<int32>(Case.DurationType);
	}
}

TEST_F(FEnemySpawnVisualTest, TheHiddenBodyAndTheHeldBehavioursAreGivenBack)
{
	AEnemyControllerBase* Controller = Enemy->GetEnemyController();
	ASSERT_NE(Controller, nullptr);
	// 0.05 s is three frames, and their float sum may land just on either side of it. The fourth
	// tick below takes the elapsed time clearly past, to about 0.067 s.
	FSpawnVisual Hiding = Visual(TEXT("Portal"), 0.05f, true);
	Hiding.bBlockControllerBehaviors = true;
	USpawnVisualComponent* Component = Playing({Hiding}, TEXT("Portal"));
	EXPECT_FALSE(Enemy->GetMesh()->IsVisible());
	EXPECT_TRUE(Controller->AreActiveBehaviorsLocked());
	Tick(*Component);
	Tick(*Component);
	Tick(*Component);
	Tick(*Component);
	EXPECT_TRUE(Enemy->GetMesh()->IsVisible());
	EXPECT_FALSE(Controller->AreActiveBehaviorsLocked());

	// Without hiding the mesh is never touched; an end clears a lock it did not set.
	Enemy->GetMesh()->SetVisibility(false, false);
	Controller->BlockActiveBehaviors();
	Component = Playing({Visual(TEXT("Portal"), 0.f)}, TEXT("Portal"));
	Tick(*Component);
	EXPECT_EQ(Component->GetActiveSpawnVisual(), nullptr);
	EXPECT_FALSE(Enemy->GetMesh()->IsVisible());
	EXPECT_FALSE(Controller->AreActiveBehaviorsLocked());
}

TEST_F(FEnemySpawnVisualTest, TheSettingsAssetsVisualsPlayOnTheEnemysFirstTick)
{
	UEnemyTestSettingsAsset* Settings = NewObject<UEnemyTestSettingsAsset>();
	Settings->SpawnVisuals.SpawnVisuals = {Visual(TEXT("Portal"), 1.f, true)};
	AEnemyTestEnemy* Spawned = SpawnEnemy(FVector::ZeroVector, [Settings](AEnemyTestEnemy* New) {
		New->SetSettingsDataAsset(Settings);
		New->GetSpawnVisualComponent()->SetSpawnCategory(TEXT("Portal"));
	});
	Step();
	ASSERT_NE(Spawned->GetSpawnVisualComponent()->GetActiveSpawnVisual(), nullptr);
	EXPECT_FALSE(Spawned->GetMesh()->IsVisible());
	// The first step started the visual at elapsed time 0. Sixty more frames make about one
	// second, and the 61st carries it past.
	Step(61);
	EXPECT_EQ(Spawned->GetSpawnVisualComponent()->GetActiveSpawnVisual(), nullptr);
	EXPECT_TRUE(Spawned->GetMesh()->IsVisible());
}
