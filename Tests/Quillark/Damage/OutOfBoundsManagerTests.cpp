/*
 * Checks how an out-of-bounds manager treats a player who leaves a closed spline polygon: early
 * warning, wind, damage, banded gameplay effects, requests for a remote player, room changes and
 * where loot lands. The fixture builds one game world per test, and all but the first test get it
 * ready through Start. From there a test either moves the player and steps the world, so that the
 * manager's tick decides, or calls the manager directly with a point or a distance. Results are
 * read from the player's health, from the manager's own fields, and from tags that show which
 * effects are on.
 */
#include "AbilitySystemComponent.h"
#include "Components/SplineComponent.h"
#include "Damage/OutOfBoundsTestTypes.h"
#include "DamageWorldTest.h"
#include "Game/Components/HealthComponent.h"
#include "Game/Components/LootComponent.h"
#include "Game/LevelObjects/Door.h"
#include "Game/Player/CorvainPlayerState.h"
#include "Game/Player/PlayerCharacter.h"
#include "GameFramework/PlayerController.h"
#include "GameplayTagsManager.h"
#include "World/GameWorldTest.h"

#include <gtest/gtest.h>

namespace
{
	// A local player's character and a manager of the test tuning (damage from 500 units out,
	// warning 300 inside, bands beyond 100 and 400) around the square of side 2000 about the
	// origin, with a door at (900, 0).
	class FOutOfBoundsTest : public FGameWorldTest
	{
	protected:
		// The tag tree has to stand before a test runs, because TagOf's names are looked up in it
		// by FGameplayTag::RequestGameplayTag.
		static void SetUpTestSuite()
		{
			LoadDamageTestConfig();
			UGameplayTagsManager::Get().ConstructGameplayTagTree();
		}
		// Left empty so that no world starts before the test has chosen its game mode; each test
		// starts its own world, through Start or by hand.
		void SetUp() override {}

		// The order matters: the game mode is set before the world starts, the pawn exists only
		// after that, and Initialize needs the door to be there already. The room is added last,
		// because Initialize caches the rooms loaded at that moment and a later difference is what
		// makes the manager gather its splines.
		void Start(UClass* GameMode = AOutOfBoundsTestGameMode::StaticClass())
		{
			ModeClass = GameMode;
			StartWorld();
			// Done before the manager is spawned, so that no effect of its can go on without the
			// tag the tests look for.
			GrantTags();
			Player = Host->GetPawn<APlayerCharacter>();
			ASSERT_NE(Player, nullptr);
			// Whole points of health, each hit taking at least one.
			Player->GetHealthComponent()->SetMaxHealth(8.f);
			Player->GetHealthComponent()->ModifyHealth(8.f);
			Square = AddBounds({{-1000.f, -1000.f}, {1000.f, -1000.f}, {1000.f, 1000.f}, {-1000.f, 1000.f}});
			World->SpawnActor<ADoor>(FVector(900.f, 0.f, 0.f), FRotator::ZeroRotator);
			Manager = World->SpawnActor<ADamageTestOutOfBoundsManager>();
			ASSERT_TRUE(Manager->Initialize());
			// The first change of the loaded rooms gathers the splines.
			Player->CachedPlayerState->LoadedRooms.Add(3);
		}

		// Read when the world starts, so ModeClass must be set before StartWorld is called.
		UClass* GameModeClass() const override { return ModeClass; }

		// Builds a closed polygon with straight edges at Z 0 from corners given in order round it;
		// the last corner is joined to the first.
		ADamageTestBoundsSpline* AddBounds(std::initializer_list<FVector2D> Corners)
		{
			ADamageTestBoundsSpline* Bounds = World->SpawnActor<ADamageTestBoundsSpline>();
			TArray<FVector> Points;
			for (const FVector2D& Corner : Corners)
			{
				Points.Add(FVector(Corner.X, Corner.Y, 0.f));
			}
			Bounds->Spline->SetSplinePoints(Points, ESplineCoordinateSpace::World, false);
			for (auto& Point : Bounds->Spline->SplineCurves.Position.Points)
			{
				// Points set this way are curved by default, which would bow the edges away from
				// the straight lines that the tests' distances are measured from.
				Point.InterpMode = CIM_Linear;
			}
			// The points were set without an update, so the update asked for here is what rebuilds
			// the spline with its linear points and its closing edge.
			Bounds->Spline->SetClosedLoop(true, true);
			return Bounds;
		}

		// Z 0 is the height of the splines, so X and Y alone give the distance to an edge: (1600,
		// 0) is 600 outside the square.
		void PlaceAt(float X, float Y) { Player->SetActorLocation(FVector(X, Y, 0.f)); }
		float Health() const { return Player->GetHealthComponent()->GetHealth(); }
		// Each test effect grants a tag of its own, which tells whether it is on.
		static const TCHAR* TagOf(TSubclassOf<UGameplayEffect> Effect)
		{
			// Whatever is not one of the two band effects gets the last tag, so a further test
			// effect would need a branch of its own or it would be counted as the always-on one.
			return Effect == UDamageTestBandEffect::StaticClass() ? TEXT("Status.Env.Hazard")
				: Effect == UDamageTestFarBandEffect::StaticClass() ? TEXT("Status.Env.Sandstorm")
																	: TEXT("Status.Env.Underwater");
		}
		// Counts rather than just finds the tag: the same effect applied twice would give 2, which
		// is how a test tells replacing from piling up.
		int32 Count(TSubclassOf<UGameplayEffect> Effect) const
		{
			return Player->GetAbilitySystemComponent()->GetTagCount(FGameplayTag::RequestGameplayTag(TagOf(Effect)));
		}
		bool Has(TSubclassOf<UGameplayEffect> Effect) const { return Count(Effect) > 0; }
		// Writes to the effects' class default objects, which outlive a single test's world; the
		// reset leaves each effect with exactly one tag however often this runs.
		static void GrantTags()
		{
			for (UClass* Effect : {UDamageTestBandEffect::StaticClass(), UDamageTestFarBandEffect::StaticClass(), UDamageTestAlwaysOnEffect::StaticClass()})
			{
				FGameplayTagContainer& Tags = Effect->GetDefaultObject<UGameplayEffect>()->GrantedTags;
				Tags.Reset();
				Tags.AddTag(FGameplayTag::RequestGameplayTag(TagOf(Effect)));
			}
		}

		UClass* ModeClass = nullptr;
		APlayerCharacter* Player = nullptr;
		ADamageTestBoundsSpline* Square = nullptr;
		ADamageTestOutOfBoundsManager* Manager = nullptr;
	};
}

// Does without Start, since it has to call Initialize at each stage of the setup: no door, then
// two managers, then one of each.
TEST_F(FOutOfBoundsTest, InitializeNeedsDoorsAndOneManagerAndGathersTheSplinesAtTheNextRoomChange)
{
	ModeClass = AOutOfBoundsTestGameMode::StaticClass();
	StartWorld();
	Player = Host->GetPawn<APlayerCharacter>();
	AddBounds({{-1000.f, -1000.f}, {1000.f, -1000.f}, {1000.f, 1000.f}, {-1000.f, 1000.f}});
	Manager = World->SpawnActor<ADamageTestOutOfBoundsManager>();
	EXPECT_FALSE(Manager->Initialize()) << "no doors";
	World->SpawnActor<ADoor>(FVector(900.f, 0.f, 0.f), FRotator::ZeroRotator);
	ADamageTestOutOfBoundsManager* Second = World->SpawnActor<ADamageTestOutOfBoundsManager>();
	EXPECT_FALSE(Manager->Initialize()) << "two managers: neither works";
	EXPECT_FALSE(Second->Initialize());
	Second->Destroy();
	ASSERT_TRUE(Manager->Initialize());
	ASSERT_TRUE(Manager->Initialize());
	EXPECT_EQ(Manager->Doors(), 1) << "a repeated call starts from an empty list";
	EXPECT_TRUE(Manager->BoundsSplines.IsEmpty()) << "the rooms were cached just now";

	// 2000 beyond the edge, far past the 500 where damage starts, so only the missing splines can
	// explain the unchanged health.
	PlaceAt(3000.f, 0.f);
	const float Before = Health();
	Step(5);
	EXPECT_EQ(Health(), Before) << "no splines: nothing changes";
	EXPECT_EQ(Manager->WindStrength, 0.f);
	// The loaded rooms now differ from those cached by Initialize, and the next tick gathers the
	// one spline.
	Player->CachedPlayerState->LoadedRooms.Add(3);
	Step();
	EXPECT_EQ(Manager->BoundsSplines.Num(), 1);
}

// The ray runs towards +X. From (0, 0) it crosses the edge at x 1000 once, which is inside; from
// (-1500, 0) it crosses x -1000 and x 1000, an even count, which is outside.
TEST_F(FOutOfBoundsTest, APointIsInsideAPolygonOnlyOnAnOddCountOfCrossings)
{
	Start();
	// Wholly on +X of (-3000, 3000): its ray crosses two edges of the far square and none of this.
	AddBounds({{4000.f, 2000.f}, {6000.f, 2000.f}, {6000.f, 4000.f}, {4000.f, 4000.f}});
	struct FCase
	{
		const char* Name;
		FVector Point;
		// How many of the nearest splines to hand back at most. With 4 asked for and two in the
		// world, a point outside gets 2; with 0 the answer is "not out", even for a point that is
		// outside.
		uint8 Closest;
		bool bOut;
	};
	const FCase Cases[] = {
		{"inside: one crossing", FVector(0.f, 0.f, 0.f), 4, false},
		{"two crossings are outside", FVector(-3000.f, 3000.f, 0.f), 4, true},
		{"west of the square: two crossings", FVector(-1500.f, 0.f, 0.f), 4, true},
		{"east of everything: none", FVector(8000.f, 0.f, 0.f), 4, true},
		{"no spline asked for", FVector(8000.f, 0.f, 0.f), 0, false},
	};
	for (const FCase& Case : Cases)
	{
		TArray<USplineComponent*> Splines;
		EXPECT_EQ(Manager->IsPointOutOfBounds(Case.Point, Splines, Case.Closest), Case.bOut) << Case.Name;
		EXPECT_EQ(Splines.Num(), Case.bOut ? 2 : 0) << Case.Name;
	}
	Manager->bShouldBeEnabled = false;
	TArray<USplineComponent*> Splines;
	EXPECT_FALSE(Manager->IsPointOutOfBounds(FVector(8000.f, 0.f, 0.f), Splines, 4)) << "disabled";

	// The tick decides the same way: west of the square is outside.
	Manager->bShouldBeEnabled = true;
	// 700 beyond the west edge, so past the 500 where damage starts.
	PlaceAt(-1700.f, 0.f);
	const float Before = Health();
	Step(3);
	EXPECT_LT(Health(), Before);
}

// The warning reaches 300 inwards: (0, 800) is 200 from the edge and warns, while (950, 0) is 50
// from the edge but also 50 from the door, which silences it. Outside, the door does not help:
// (1600, 0) is 600 out and takes damage.
TEST_F(FOutOfBoundsTest, TheEarlyWarningNearTheEdgeButNotNearADoorAndADoorProtectsNoOneOutside)
{
	Start();
	struct FCase
	{
		const char* Name;
		float X;
		float Y;
		bool bWarning;
		bool bHurt;
	};
	const FCase Cases[] = {
		{"deep inside", 0.f, 0.f, false, false},
		{"inside near the edge", 0.f, 800.f, true, false},
		{"inside near the edge by the door", 950.f, 0.f, false, false},
		{"outside by the door", 1600.f, 0.f, false, true},
	};
	for (const FCase& Case : Cases)
	{
		PlaceAt(Case.X, Case.Y);
		// Taken afresh for each case, as the cases share one world and the player keeps the health
		// lost in earlier ones.
		const float Before = Health();
		Step(3);
		EXPECT_EQ(Manager->bEarlyWarningActive, Case.bWarning) << Case.Name;
		EXPECT_EQ(Health() < Before, Case.bHurt) << Case.Name;
	}
	PlaceAt(0.f, 800.f);
	Step();
	// The wind points from the edge (y 1000) inwards.
	EXPECT_NEAR(Manager->WindDirection.Y, -1.f, 1e-3f);
}

// Distance adds a thousandth of damage for each unit beyond 500 out, and time adds a tenth for
// each second spent past that line. Time at 300 out does not count, which is why the clock still
// reads 0 before the move to 1600.
TEST_F(FOutOfBoundsTest, DamageStartsBeyondItsDistanceWithItsFloorAndTheTimeOutsideCounts)
{
	Start();
	Manager->MaxWindDirectionChange = 100.f;
	PlaceAt(1300.f, 0.f);
	const float Before = Health();
	Step(30);
	EXPECT_EQ(Health(), Before) << "300 out: wind, no damage";
	EXPECT_EQ(Manager->TimeOutside(), 0.f);
	EXPECT_GT(Manager->WindStrength, 0.f);
	EXPECT_NEAR(Manager->WindDirection.X, -1.f, 1e-3f) << "back towards the edge";

	PlaceAt(1600.f, 0.f);
	Step();
	EXPECT_EQ(Health(), Before - 1.f) << "whole points of health";
	// 100 beyond the start of 500 (0.1) and a frame outside: the floor of 0.1 x (1 + 1).
	EXPECT_NEAR(Manager->DamageDescriptor.Damage, 0.2f, 1e-4f);
	PlaceAt(2000.f, 0.f);
	// With the frame spent at 1600 this makes 60 frames, about one second. The player is 1000 out,
	// 500 beyond the start, so the damage is about 0.5 + 0.1 = 0.6, high enough for the sum to
	// show instead of the floor.
	Step(59);
	EXPECT_NEAR(Manager->TimeOutside(), 1.f, 0.02f);
	EXPECT_NEAR(Manager->DamageDescriptor.Damage, 0.5f + Manager->TimeOutside() / 10.f, 1e-4f) << "the distance part and the time part";
}

TEST_F(FOutOfBoundsTest, FarOutOneTickTakesTheWholeMaximumHealth)
{
	Start();
	PlaceAt(1000.f + 6000.f, 0.f);
	// A single step has to take all 8 points, where the hit at 600 out took one.
	Step();
	EXPECT_LE(Health(), 0.f);
}

// At 800 out the player is past both the damage start and the far band's 400, so this game mode
// withholds the damage alone: time, wind and band effect carry on.
TEST_F(FOutOfBoundsTest, OutsideTheDesertRoomsTheWindBlowsButNothingHurts)
{
	Start(AOutOfBoundsRoomTestGameMode::StaticClass());
	PlaceAt(1800.f, 0.f);
	const float Before = Health();
	Step(30);
	EXPECT_EQ(Health(), Before);
	EXPECT_GT(Manager->TimeOutside(), 0.f) << "the time still counts";
	EXPECT_GT(Manager->WindStrength, 0.f);
	EXPECT_TRUE(Has(UDamageTestFarBandEffect::StaticClass()));
}

TEST_F(FOutOfBoundsTest, BandsPutTheirEffectsOnAndWalkingBackWithTheWindTakesThemOff)
{
	Start();
	// Distances are passed in directly and the world is not stepped, so no tick can overwrite the
	// band with one worked out from the player's real position.
	Manager->UpdateEffects(150.f);
	EXPECT_EQ(Manager->Band(), 0);
	EXPECT_TRUE(Has(UDamageTestBandEffect::StaticClass()));
	EXPECT_TRUE(Has(UDamageTestAlwaysOnEffect::StaticClass()));
	Manager->UpdateEffects(450.f);
	EXPECT_EQ(Manager->Band(), 1);
	EXPECT_FALSE(Has(UDamageTestBandEffect::StaticClass()));
	EXPECT_TRUE(Has(UDamageTestFarBandEffect::StaticClass()));

	// Walking back takes off the band's effect but leaves the always-on one, which goes only when
	// the distance falls to 0.
	Manager->SetMoving(-1);
	Manager->UpdateEffects(450.f);
	EXPECT_FALSE(Has(UDamageTestFarBandEffect::StaticClass())) << "walking back with the wind";
	EXPECT_TRUE(Has(UDamageTestAlwaysOnEffect::StaticClass()));
	Manager->SetMoving(0);
	Manager->UpdateEffects(450.f);
	EXPECT_TRUE(Has(UDamageTestFarBandEffect::StaticClass())) << "stopped: on again";

	Manager->UpdateEffects(0.f);
	EXPECT_EQ(Manager->Band(), -1);
	EXPECT_FALSE(Has(UDamageTestFarBandEffect::StaticClass()));
	EXPECT_FALSE(Has(UDamageTestAlwaysOnEffect::StaticClass()));

	// Out of order the highest index below the distance wins (the editor warns of it).
	Manager->Boundaries = {{100.f, {UDamageTestBandEffect::StaticClass()}}, {50.f, {UDamageTestFarBandEffect::StaticClass()}}};
	// 120 is beyond both 100 and 50; index 1 wins although 100 is the larger boundary.
	Manager->UpdateEffects(120.f);
	EXPECT_EQ(Manager->Band(), 1);
}

// The host's own controller is passed as the remote player's, so the results can be read from
// Player. The flag keeps two sets apart: the calls use true for always-on effects and false for a
// band's.
TEST_F(FOutOfBoundsTest, ARemotePlayersEffectsAreReplacedNotPiledUpAndEndPlayTakesAllOff)
{
	Start();
	ACorvainPlayerController* Controller = Cast<ACorvainPlayerController>(Host);
	const TArray<TSubclassOf<UGameplayEffect>> AlwaysOn = {UDamageTestAlwaysOnEffect::StaticClass()};
	Manager->ApplyGameplayEffectsForRemote(Controller, AlwaysOn, true);
	Manager->ApplyGameplayEffectsForRemote(Controller, AlwaysOn, true);
	EXPECT_EQ(Count(UDamageTestAlwaysOnEffect::StaticClass()), 1);
	Manager->RemoveGameplayEffectsFromRemote(true);
	EXPECT_FALSE(Has(UDamageTestAlwaysOnEffect::StaticClass()));

	Manager->ApplyGameplayEffectsForRemote(Controller, {UDamageTestFarBandEffect::StaticClass()}, false);
	// Puts the manager's own band and always-on effects on beside the remote set, so that
	// destroying it has to clear both kinds.
	Manager->UpdateEffects(150.f);
	Manager->Destroy();
	EXPECT_FALSE(Has(UDamageTestFarBandEffect::StaticClass()));
	EXPECT_FALSE(Has(UDamageTestBandEffect::StaticClass()));
	EXPECT_FALSE(Has(UDamageTestAlwaysOnEffect::StaticClass()));
}

TEST_F(FOutOfBoundsTest, ARemotePlayerMayAskOnlyForAFewOfTheManagersOwnEffects)
{
	Start();
	TArray<TSubclassOf<UGameplayEffect>> TooMany;
	// Filled with an effect the manager does give, one more than the limit, so that nothing but
	// the length can have it refused.
	TooMany.Init(UDamageTestBandEffect::StaticClass(), AOutOfBoundsManager::MaxRemoteEffectClasses + 1);
	struct FCase
	{
		const char* Name;
		TArray<TSubclassOf<UGameplayEffect>> Effects;
		bool bAllowed;
	};
	const FCase Cases[] = {
		{"a band's", {UDamageTestFarBandEffect::StaticClass()}, true},
		{"the always-on", {UDamageTestAlwaysOnEffect::StaticClass()}, true},
		{"none", {}, true},
		{"one it never gives", {UGameplayEffect::StaticClass()}, false},
		{"too many", TooMany, false},
	};
	for (const FCase& Case : Cases)
	{
		EXPECT_EQ(Manager->IsRemoteEffectListAllowed(Case.Effects), Case.bAllowed) << Case.Name;
	}
}

TEST_F(FOutOfBoundsTest, RoomChangesFollowTheDesertAttributeUnlessIgnored)
{
	Start();
	Manager->OnRoomChanged(nullptr, -1, 0);
	EXPECT_TRUE(Manager->bShouldBeEnabled) << "-1 changes nothing";
	Manager->OnRoomChanged(nullptr, 2, 0);
	EXPECT_FALSE(Manager->bShouldBeEnabled) << "no map: no room is desert";
	PlaceAt(3000.f, 0.f);
	Manager->WindStrength = 0.5f;
	Step(60);
	EXPECT_NEAR(Manager->WindStrength, 0.25f, 0.01f) << "disabled: the wind dies down";
	Manager->bDebugAlwaysActive = true;
	// Switched back on by hand, because the room change above turned it off; if the debug flag
	// were not heeded, the next call would turn it off again.
	Manager->bShouldBeEnabled = true;
	Manager->OnRoomChanged(nullptr, 2, 0);
	EXPECT_TRUE(Manager->bShouldBeEnabled);
}

// The nearest edge of any polygon counts: (0, 1400) is 400 from the first square but 100 from the
// second, so it lands at y 1500. The splines lie at Z 0, yet a drop at 50 or 80 keeps its height,
// and a drop inside comes back unchanged.
TEST_F(FOutOfBoundsTest, LootOutsideLandsOnTheNearestEdgeAtItsOwnHeight)
{
	Start();
	// West of the square: the odd-count rule sees it outside, where a crossing rule would not.
	AddBounds({{-1000.f, 1500.f}, {1000.f, 1500.f}, {1000.f, 3000.f}, {-1000.f, 3000.f}});
	ULootComponent* Loot = NewObject<ULootComponent>(Player);
	Loot->RegisterComponent();
	struct FCase
	{
		const char* Name;
		FVector Drop;
		FVector Landed;
	};
	const FCase Cases[] = {
		{"inside", FVector(200.f, 300.f, 50.f), FVector(200.f, 300.f, 50.f)},
		{"east", FVector(1500.f, 200.f, 50.f), FVector(1000.f, 200.f, 50.f)},
		{"west", FVector(-1400.f, -300.f, 80.f), FVector(-1000.f, -300.f, 80.f)},
		{"between the two, nearer the second", FVector(0.f, 1400.f, 50.f), FVector(0.f, 1500.f, 50.f)},
	};
	for (const FCase& Case : Cases)
	{
		EXPECT_TRUE(Loot->ClampToBounds(Case.Drop).Equals(Case.Landed, 0.5f)) << Case.Name << " " << TCHAR_TO_UTF8(*Loot->ClampToBounds(Case.Drop).ToString());
	}
}
