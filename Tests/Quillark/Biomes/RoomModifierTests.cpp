/*
 * Drives room modifiers without a walking player: a test writes room indices and door distances
 * into the player's tracker with Place, then ticks the modifiers with Check so that they react.
 * The outcome is read from the listener's log, the camera registry, the HUD's disable counts or
 * the player's active effects. The modifiers of a test share the one tracker and the one listener,
 * so the log holds their events in the order of the ticks.
 */
#include "BiomeWorldTest.h"
#include "CameraModifier_ZRN.h"
#include "Camera/PlayerCameraManager.h"
#include "Game/Abilities/CorvainAbilityBlueprintLibrary.h"
#include "Game/Components/RoomTrackerComponent.h"
#include "Game/Enemies/EnemyBase.h"
#include "Game/Environment/RoomModifier.h"
#include "Game/Environment/RoomModifierGameplayEffectComponent.h"
#include "Game/Environment/RoomModifierHUDComponent.h"
#include "Game/Biomes/BiomeManager.h"
#include "Game/LevelGen/LevelGenMap.h"
#include "Game/LevelGen/LevelGenMapIngame.h"
#include "Game/Player/PlayerCharacter.h"
#include "GameFramework/PlayerController.h"
#include "RoomModifierTestTypes.h"
#include "UI/CorvainHUD.h"
#include "ZRNCameraComponent.h"
#include "ZRNCameraManagerComponent.h"
#include "ZRNCameraSettings.h"

#include <gtest/gtest.h>

namespace
{
	// A shelter world (a generated map) whose player carries a room tracker the tests move by
	// hand, a camera manager with the in-house camera registry and the game's HUD.
	class FRoomModifierTest : public FBiomeWorldTest
	{
	protected:
		const TCHAR* MapName() const override { return TEXT("Shelter_RoomModifierTest"); }

		void SetUp() override
		{
			FBiomeWorldTest::SetUp();
			Tracker = NewObject<URoomTrackerComponent>(Player(), TEXT("Tracker"));
			Tracker->RegisterComponent();
			// The game's controller has the in-house camera manager and its register of cameras.
			Cameras = Host->PlayerCameraManager->FindComponentByClass<UZRNCameraManagerComponent>();
			// A fatal failure in SetUp makes gtest skip the test body, so the tests can use
			// Cameras without checking it again.
			ASSERT_NE(Cameras, nullptr);
			Host->ClientSetHUD(ACorvainHUD::StaticClass());
			Listener = NewObject<URoomModifierTestListener>(GetTransientPackage());
			// The fixture's raw pointer is invisible to the garbage collector; the root flag is
			// what keeps the listener alive between ticks.
			Listener->AddToRoot();
			Rooted.Add(Listener);
			Shared = Settings();
		}

		APlayerCharacter* Player() const { return Cast<APlayerCharacter>(Host->GetPawn()); }
		ACorvainHUD* HUD() const { return Host->GetHUD<ACorvainHUD>(); }

		// Each call makes a separate object. Two modifiers film alike only when they are given the
		// same one, as with Shared; two fresh objects with equal defaults count as different.
		UZRNCameraSettings* Settings()
		{
			UZRNCameraSettings* Made = NewObject<UZRNCameraSettings>(GetTransientPackage());
			Made->AddToRoot();
			Rooted.Add(Made);
			return Made;
		}

		// A null Name lets the engine pick a unique one. Tests that compare the log pass a name,
		// because the listener writes GetName(). The room index and camera settings are set after
		// the spawn, so they must be in place before the first Check.
		ARoomModifier* Spawn(int32 RoomIndex, UZRNCameraSettings* CameraSettings, const TCHAR* Name)
		{
			FActorSpawnParameters Parameters;
			Parameters.Name = Name;
			ARoomModifier* Modifier = World->SpawnActor<ARoomModifier>(ARoomModifier::StaticClass(), FTransform::Identity, Parameters);
			Modifier->ModifierRoomIndex = RoomIndex;
			Modifier->CameraComponent->CameraSettings = CameraSettings;
			Listener->Watch(Modifier);
			return Modifier;
		}

		// A distance of -1 means unmeasured and does not fade the camera. The call changes the
		// tracker only; a modifier's response is looked for after the next Check.
		void Place(int32 Current, int32 Prev = -1, int32 Next = -1, float EnterDistance = -1.f, float ExitDistance = -1.f)
		{
			Tracker->CurrentRoomIndex = Current;
			Tracker->PrevRoomIndex = Prev;
			Tracker->NextRoomIndex = Next;
			Tracker->EnterDistance = EnterDistance;
			Tracker->ExitDistance = ExitDistance;
		}

		// Ticks in list order. The same modifier may be listed twice to run two ticks in a row.
		static void Check(std::initializer_list<ARoomModifier*> Modifiers)
		{
			for (ARoomModifier* Modifier : Modifiers)
			{
				Modifier->Tick(1.f / 30.f);
			}
		}

		// Gives -1 when there is no camera modifier or its target is not set by hand. Real weights
		// run from 0 to 1, so a missing modifier cannot pass for a weight of 0.
		static float TargetAlpha(const ARoomModifier* Modifier)
		{
			const UCameraModifier_ZRN* Camera = Modifier->CameraComponent->GetModifier();
			return Camera != nullptr && Camera->IsManualTargetAlpha() ? Camera->GetManualTargetAlpha() : -1.f;
		}

		URoomTrackerComponent* Tracker = nullptr;
		UZRNCameraManagerComponent* Cameras = nullptr;
		URoomModifierTestListener* Listener = nullptr;
		UZRNCameraSettings* Shared = nullptr;
	};

	struct FBlendCase
	{
		const char* Name;
		bool bNeighbourShares;
		int32 Prev;
		int32 Next;
		float EnterDistance;
		float ExitDistance;
		float Alpha;
	};
}

// The weight fades with the door distances, except towards a neighbour that films alike.
TEST_F(FRoomModifierTest, TheCameraWeightFollowsTheDoorsButNotTowardsALikeNeighbour)
{
	// The expected weights are the nearer distance that counts, divided by 1000 and capped at 1:
	// 250 gives 0.25, and the lesser of 800 and 400 gives 0.4. A door to a like neighbour drops
	// out, so in the last case the exit at 100 is ignored and the entry at 900 gives 0.9.
	const FBlendCase Cases[] = {
		{"a quarter in from the entry", false, 1, -1, 250.f, -1.f, 0.25f},
		{"the nearer of entry and exit", false, 1, 3, 800.f, 400.f, 0.4f},
		{"unmeasured distances", false, 1, 3, -1.f, -1.f, 1.f},
		{"past the blend range", false, 1, 3, 5000.f, 2000.f, 1.f},
		{"in from a like neighbour", true, 1, -1, 100.f, -1.f, 1.f},
		{"out to a like neighbour", true, -1, 1, 900.f, 100.f, 0.9f},
	};
	for (const FBlendCase& Case : Cases)
	{
		ARoomModifier* Here = Spawn(2, Shared, nullptr);
		ARoomModifier* Neighbour = Spawn(1, Case.bNeighbourShares ? Shared : Settings(), nullptr);
		Place(2, Case.Prev, Case.Next, Case.EnterDistance, Case.ExitDistance);
		Check({Neighbour, Here});
		EXPECT_FLOAT_EQ(TargetAlpha(Here), Case.Alpha) << Case.Name;
		EXPECT_FLOAT_EQ(Here->GetCameraAlpha(), Case.Alpha) << Case.Name;
		// Both are removed before the next case, or a neighbour left in room 1 with the shared
		// settings could still be taken for a like one.
		Here->Destroy();
		Neighbour->Destroy();
	}
}

TEST_F(FRoomModifierTest, EnteringRegistersTheCameraAndLeavingReleasesIt)
{
	ARoomModifier* Modifier = Spawn(2, Shared, TEXT("Cave"));
	Place(1);
	Check({Modifier});
	EXPECT_TRUE(Listener->Log.IsEmpty());

	Place(2);
	// Two ticks inside the same room must announce a single entry.
	Check({Modifier, Modifier});
	EXPECT_EQ(Listener->Log, TArray<FString>({TEXT("Enter Cave")}));
	EXPECT_TRUE(Cameras->IsRegistered(Modifier->CameraComponent));
	ASSERT_NE(Modifier->CameraComponent->GetModifier(), nullptr);
	EXPECT_TRUE(Host->PlayerCameraManager->GetModifierList().Contains(Modifier->CameraComponent->GetModifier()));

	Place(3);
	Check({Modifier});
	EXPECT_EQ(Listener->Log, TArray<FString>({TEXT("Enter Cave"), TEXT("Exit Cave")}));
	EXPECT_FALSE(Cameras->IsRegistered(Modifier->CameraComponent));
	EXPECT_EQ(Modifier->CameraComponent->GetModifier(), nullptr);
	EXPECT_TRUE(Modifier->ActiveRoomTrackers.IsEmpty());
}

TEST_F(FRoomModifierTest, WithoutCameraModsNothingRegisters)
{
	ARoomModifier* Modifier = Spawn(2, Shared, TEXT("Plain"));
	Modifier->bApplyCameraMods = false;
	// On the scale of the blend table an entry distance of 100 would give 0.1, so the weight of 1
	// expected below shows that the doors are ignored when camera changes are off.
	Place(2, 1, -1, 100.f);
	Check({Modifier});
	EXPECT_EQ(Listener->Log, TArray<FString>({TEXT("Enter Plain")}));
	EXPECT_FALSE(Cameras->IsRegistered(Modifier->CameraComponent));
	EXPECT_FLOAT_EQ(Modifier->GetCameraAlpha(), 1.f);
}

TEST_F(FRoomModifierTest, AFightInsideCountsAsOutsideUntilItEnds)
{
	ARoomModifier* Modifier = Spawn(2, Shared, TEXT("Calm"));
	Modifier->bCantBeActiveInCombat = true;
	Place(2);
	Check({Modifier});

	// Enemies join the manager once the biome has its map.
	ULevelGenMapIngame* Map = NewObject<ULevelGenMapIngame>(GetTransientPackage());
	Map->MapData = NewObject<ULevelGenMap>(Map);
	Map->AddToRoot();
	Rooted.Add(Map);
	Biomes()->SetCurrentBiomeMap(Map, nullptr);
	AEnemyBase* Enemy = World->SpawnActor<AEnemyBase>();
	Enemy->SetCurrentTarget(Player());
	Enemy->EnableEnemyAsThreat();
	// The tracker still says room 2, so this exit comes from the fight alone.
	Check({Modifier});
	EXPECT_EQ(Listener->Log, TArray<FString>({TEXT("Enter Calm"), TEXT("Exit Calm")}));

	// Dropping the target ends the fight; the next tick enters again without a new Place.
	Enemy->SetCurrentTarget(nullptr);
	Check({Modifier});
	EXPECT_EQ(Listener->Log, TArray<FString>({TEXT("Enter Calm"), TEXT("Exit Calm"), TEXT("Enter Calm")}));
}

TEST_F(FRoomModifierTest, EndingPlayInsideLeavesOnceAndAPooledModifierEntersAgain)
{
	ARoomModifier* Modifier = Spawn(2, Shared, TEXT("Pooled"));
	Place(2);
	Check({Modifier});
	// The exit must be announced by this call itself, with no tick in between.
	Modifier->PoolEndPlay();
	EXPECT_EQ(Listener->Log, TArray<FString>({TEXT("Enter Pooled"), TEXT("Exit Pooled")}));
	EXPECT_FALSE(Cameras->IsRegistered(Modifier->CameraComponent));
	EXPECT_EQ(Modifier->GetRegisteredCameraManager(), nullptr);

	// The tracker was never moved out of room 2, so one tick after the restart is enough to enter.
	Modifier->PoolBeginPlay();
	Check({Modifier});
	EXPECT_EQ(Listener->Log.Last(), TEXT("Enter Pooled"));

	Modifier->Destroy();
	EXPECT_EQ(Listener->Log.Last(), TEXT("Exit Pooled"));
	// Two entries and two exits: neither way of ending play may announce its exit twice.
	EXPECT_EQ(Listener->Log.Num(), 4);
	EXPECT_FALSE(Cameras->IsRegistered(Modifier->CameraComponent));
}

TEST_F(FRoomModifierTest, NoPlayerTrackerEntersNothing)
{
	ARoomModifier* Modifier = Spawn(2, Shared, TEXT("Empty"));
	// Only the tracker goes. The player and its pawn stay, so the modifier finds a player whose
	// room it cannot read.
	Tracker->DestroyComponent();
	Check({Modifier});
	EXPECT_TRUE(Listener->Log.IsEmpty());
}

TEST_F(FRoomModifierTest, TheHUDComponentHidesTheWholeHUDBeforeTheCombatHUDAndNestedRoomsCount)
{
	ARoomModifier* Outer = Spawn(2, Shared, TEXT("Outer"));
	ARoomModifier* Inner = Spawn(2, Shared, TEXT("Inner"));
	URoomModifierHUDComponent* Both = NewObject<URoomModifierHUDComponent>(Outer, TEXT("Both"));
	Both->bHideHUD = true;
	Both->bHideCombatHUD = true;
	Both->RegisterComponent();
	URoomModifierHUDComponent* Whole = NewObject<URoomModifierHUDComponent>(Inner, TEXT("Whole"));
	Whole->bHideHUD = true;
	Whole->RegisterComponent();

	Place(2);
	Check({Outer, Inner});
	// One count from each modifier. The component with both flags set adds to the whole-HUD count
	// only, which leaves the combat count at 0.
	EXPECT_EQ(HUD()->GetHUDDisableCount(), 2);
	EXPECT_EQ(HUD()->GetCombatHUDDisableCount(), 0);
	EXPECT_FALSE(HUD()->IsHUDEnabled());

	// Destroying the inner modifier gives back its own count, 2 to 1, so the outer one still keeps
	// the HUD hidden.
	Inner->Destroy();
	EXPECT_FALSE(HUD()->IsHUDEnabled());
	Place(3);
	Check({Outer});
	EXPECT_TRUE(HUD()->IsHUDEnabled());
	// One enable more than there were disables. The count has to stay at 0, since at -1 the next
	// disable would be cancelled out.
	HUD()->EnableHUD();
	EXPECT_EQ(HUD()->GetHUDDisableCount(), 0);
}

TEST_F(FRoomModifierTest, TheGameplayEffectComponentHoldsItsEffectsWhileInsideAndForgetsAGonePawn)
{
	ARoomModifier* Modifier = Spawn(2, Shared, TEXT("Effects"));
	URoomModifierGameplayEffectComponent* Effects = NewObject<URoomModifierGameplayEffectComponent>(Modifier, TEXT("Effects"));
	Effects->GameplayEffectClasses = {URoomModifierTestEffect::StaticClass()};
	Effects->RegisterComponent();
	UAbilitySystemComponent* Abilities = Player()->GetAbilitySystemComponent();

	Place(2);
	Check({Modifier});
	// An exact count, which relies on the player having no other active effect. The test effect is
	// infinite, so it cannot run out by itself and the later 0 proves a removal.
	EXPECT_EQ(Abilities->GetNumActiveGameplayEffects(), 1);
	Place(3);
	Check({Modifier});
	EXPECT_EQ(Abilities->GetNumActiveGameplayEffects(), 0);
	EXPECT_FALSE(UCorvainAbilityBlueprintLibrary::GameplayEffectHandle_IsValid(Effects->GetHandle()));

	Place(2);
	Check({Modifier});
	ASSERT_TRUE(UCorvainAbilityBlueprintLibrary::GameplayEffectHandle_IsValid(Effects->GetHandle()));
	// The pawn goes while the player is inside; the controller still leaves the room.
	Player()->Destroy();
	// The tracker went with the pawn, so the exit is broadcast by hand. The handle has to be
	// cleared although its ability actor no longer exists.
	Modifier->OnExitRoom.Broadcast(Modifier, Host);
	EXPECT_TRUE(Effects->GetHandle().EffectClasses.IsEmpty());
	EXPECT_FALSE(Effects->GetHandle().AbilityActor.IsValid());
}
