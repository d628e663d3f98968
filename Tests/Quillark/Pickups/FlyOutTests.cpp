// The fly-out: the scripted arc and its durations, the physics throw from the ground, the hits
// that end a throw, the launch that reaches its landing point, and the coin drop.
#include "Components/SphereComponent.h"
#include "Game/Components/CoinDropComponent.h"
#include "Game/Components/FlyOutComponent.h"
#include "Game/Components/HealthComponent.h"
#include "Game/Enemies/EnemyBase.h"
#include "EngineUtils.h"
#include "Kismet/GameplayStatics.h"
#include "LootSpawnTestTypes.h"
#include "PickupWorldTest.h"

namespace
{
	// Lets a throw be set up before it starts and then judged by its end. Coins are spawned
	// deferred, a setup callback changes the distance, duration or flags, and finishing the spawn
	// starts the fly-out with those values. The tests then either step the world and look at where
	// the coin came to rest, or call the component's arc and hit functions directly. Each test
	// spawns its own floor where it needs one, since ground under the start decides between the
	// scripted arc and a physics throw.
	class FFlyOutTest : public FPickupWorldTest
	{
	protected:
		// A 4,000-unit floor whose top is at Z 0, far below the player.
		APickupTestBlock* SpawnFloor(const FVector& Centre = FVector(0.f, 0.f, -50.f), const FVector& Extent = FVector(2000.f, 2000.f, 50.f))
		{
			// Deferred spawning holds back BeginPlay until FinishSpawning, so the box already has
			// its size when the block enters play.
			FActorSpawnParameters Params;
			Params.bDeferConstruction = true;
			APickupTestBlock* Block = World->SpawnActor<APickupTestBlock>(APickupTestBlock::StaticClass(), FTransform(Centre), Params);
			Block->Box->InitBoxExtent(Extent);
			Block->FinishSpawning(FTransform(Centre));
			return Block;
		}

		// A coin that flies out at Where, with the fly-out set up first.
		APickupTestCoin* Throw(const FVector& Where, TFunctionRef<void(UFlyOutComponent&, APickupTestCoin&)> Setup)
		{
			FActorSpawnParameters Params;
			// A coin may start close to the floor or to another coin; the spawn must neither move
			// nor refuse it, or the expected start would be wrong.
			Params.SpawnCollisionHandlingOverride = ESpawnActorCollisionHandlingMethod::AlwaysSpawn;
			Params.bDeferConstruction = true;
			APickupTestCoin* Coin = World->SpawnActor<APickupTestCoin>(APickupTestCoin::StaticClass(), FTransform(Where), Params);
			Coin->bShouldFlyOut = true;
			// Without its sucker nothing but the fly-out and physics moves the coin.
			Coin->SuckSource->bSuckEnabled = false;
			// Setup has to run before FinishSpawning: the tests read the planned end and duration
			// straight after Throw returns, so later changes would miss the planning.
			Setup(*Coin->FlyOutComp, *Coin);
			Coin->FinishSpawning(FTransform(Where));
			return Coin;
		}

		// Far from the player, so no sucker pulls.
		const FVector Away = FVector(0.f, 0.f, 0.f);
	};
}

TEST_F(FFlyOutTest, AThrowTakesItsDurationForUpToItsDistanceAndArcsThreeHundredAboveTheLineWithNothingUnderIt)
{
	SpawnFloor();
	const float Radius = 40.f;
	struct FCase
	{
		// Used as both the least and the greatest distance, which leaves the throw a single
		// possible length.
		float Distance;
		// Above the pickup's resting height: more than 300 up has nothing under it within the
		// ground trace; 20 up lands after the first five ticks.
		float Height;
		// True when the scripted arc is expected, false for the physics throw.
		bool bArc;
		float Duration;
	};
	// 200 units along and 346.41 down is a 400-unit throw; 20 down adds little.
	const FCase Cases[] = {{100.f, 20.f, false, 1.f}, {200.f, 20.f, false, 1.f}, {200.f, 346.41f, true, 2.f}};
	for (int32 Index = 0; Index < static_cast<int32>(UE_ARRAY_COUNT(Cases)); ++Index)
	{
		const FCase& Case = Cases[Index];
		// The starts lie at X -1200, 0 and 1200. Throws of at most 200 keep the coins apart and
		// well inside the floor, which ends at 2000 each way.
		APickupTestCoin* Coin = Throw(FVector(1200.f * Index - 1200.f, 0.f, Radius + Case.Height), [&](UFlyOutComponent& FlyOut, APickupTestCoin& Pickup) {
			Pickup.FlyOutMaxDistance = Case.Distance;
			FlyOut.FlyOutMinDistance = Case.Distance;
		});
		UFlyOutComponent* FlyOut = Coin->FlyOutComp;
		ASSERT_TRUE(FlyOut->IsActive()) << Case.Distance;
		// The distance counts along the ground alone; the drop comes on top of it and shows up in
		// the duration.
		EXPECT_NEAR(FVector::Dist2D(FlyOut->StartLocation, FlyOut->EndLocation), Case.Distance, 0.5f);
		EXPECT_NEAR(FlyOut->EndLocation.Z, Radius, 0.5f) << "on the floor, raised by the radius";
		// The 20 units down lengthen a throw of 100 by 2 %.
		EXPECT_NEAR(FlyOut->CurrentDuration, Case.Duration, 0.025f) << Case.Distance << " along, " << Case.Height << " down";
		// Duration is the length of the straight line over the throw distance, but at least 1. The
		// long drop gives 400 / 200 = 2; 200 along and 20 down gives 201 / 200, about 1.005.
		EXPECT_FLOAT_EQ(FlyOut->CurrentDuration, FMath::Max(FVector::Dist(FlyOut->StartLocation, FlyOut->EndLocation) / Case.Distance, 1.f));
		EXPECT_EQ(FlyOut->bCurrentPhysicsFlyOut, !Case.bArc);
		EXPECT_EQ(Coin->Collision->IsSimulatingPhysics(), !Case.bArc) << "held for the arc, thrown otherwise";
		const FVector Mid = FMath::Lerp(FlyOut->StartLocation, FlyOut->EndLocation, 0.5f);
		// The 300 is added to the straight line between the ends, not to the start. For the long
		// drop the middle of the line is at Z (386.41 + 40) / 2 = 213.2, so the apex is at 513.2.
		EXPECT_TRUE(FlyOut->GetArcLocation(0.5f).Equals(Mid + FVector(0.f, 0.f, 300.f), 0.01f)) << "the apex at half time";
		EXPECT_TRUE(FlyOut->GetArcLocation(1.f).Equals(FlyOut->EndLocation, 0.01f));
		// GetArcFraction takes a world time, not the time since the throw, hence StartTime in the
		// sum.
		EXPECT_NEAR(FlyOut->GetArcFraction(FlyOut->StartTime + FlyOut->CurrentDuration * 0.5f), 0.5f, 1.e-4f);
	}
	// Long enough for the longest planned duration, 2, and for the coins to settle afterwards.
	Step(4 * 60);
	for (TActorIterator<APickupTestCoin> It(World); It; ++It)
	{
		EXPECT_FALSE(It->FlyOutComp->IsActive()) << "every throw has ended";
		EXPECT_TRUE(It->Collision->IsSimulatingPhysics()) << "physics back after the arc";
		EXPECT_NEAR(It->GetActorLocation().Z, Radius, 5.f) << "resting on the floor";
	}
}

TEST_F(FFlyOutTest, AThrowOfNoDurationJumpsToItsEndAndNoPositionIsEverNoNumber)
{
	// A duration and a distance of 0 are the values by which the progress and the length of a
	// throw could be divided. There is no floor here, so no landing can end the throw instead.
	APickupTestCoin* Coin = Throw(FVector(0.f, 0.f, 20000.f), [](UFlyOutComponent& FlyOut, APickupTestCoin& Pickup) {
		FlyOut.FlyOutDuration = 0.f;
		Pickup.FlyOutMaxDistance = 0.f;
	});
	Step(3);
	EXPECT_FALSE(Coin->FlyOutComp->IsActive());
	// Time 0 has to give the end of the arc as well: with no duration the fraction is 1 whatever
	// the time.
	EXPECT_FLOAT_EQ(Coin->FlyOutComp->GetArcFraction(0.0), 1.f);
	EXPECT_FALSE(Coin->GetActorLocation().ContainsNaN());
}

TEST_F(FFlyOutTest, APickupOnTheGroundIsThrownByAnImpulseAndLandsWithinItsDistance)
{
	SpawnFloor();
	// The coins stay in the world, so their starts are 300 apart. The last one is at X 1200, and
	// even 260 further on it is still over the floor.
	for (int32 Throws = 0; Throws < 5; ++Throws)
	{
		const FVector Start(300.f * Throws, 0.f, 60.f);
		APickupTestCoin* Coin = Throw(Start, [](UFlyOutComponent&, APickupTestCoin& Pickup) { Pickup.FlyOutMaxDistance = 200.f; });
		UFlyOutComponent* FlyOut = Coin->FlyOutComp;
		EXPECT_TRUE(FlyOut->bCurrentPhysicsFlyOut) << "ground under the start";
		EXPECT_TRUE(Coin->Collision->IsSimulatingPhysics());
		// This is the planned landing point, fixed at the start, and it must respect the maximum
		// distance to within rounding.
		const float Planned = FVector::Dist2D(FlyOut->StartLocation, FlyOut->EndLocation);
		EXPECT_LE(Planned, 200.f + 0.1f);
		Step(120);
		EXPECT_FALSE(FlyOut->IsActive()) << "a floor hit after five ticks ends it";
		// Physics carries the throw after the impulse, so the resting place may differ from the
		// plan; the bound leaves 60 units beyond the maximum for that.
		EXPECT_LE(FVector::Dist2D(Coin->GetActorLocation(), Start), 260.f) << "where the impulse put it";
		EXPECT_NEAR(Coin->GetActorLocation().Z, Coin->Collision->GetScaledSphereRadius(), 5.f) << "on the floor";
	}
}

TEST_F(FFlyOutTest, HitsWithEnemiesPickupsOfItsClassOrInTheFirstFiveTicksNeverEndAThrow)
{
	// High above everything, the coin meets no real surface, so the hits made up below are what
	// can end the throw.
	APickupTestCoin* Coin = Throw(FVector(0.f, 0.f, 20000.f), [](UFlyOutComponent&, APickupTestCoin&) {});
	UFlyOutComponent* FlyOut = Coin->FlyOutComp;
	FHitResult Floor;
	Floor.bBlockingHit = true;
	Floor.ImpactNormal = FVector::UpVector;
	// This call must come before any step, while the tick count is still inside the first five.
	// The same kind of hit ends the throw at the end of the test, so the tick count makes the
	// difference.
	FlyOut->HandleComponentHit(Coin->Collision, World->SpawnActor<AActor>(), nullptr, FVector::ZeroVector, Floor);
	EXPECT_TRUE(FlyOut->IsActive()) << "in the first five ticks";
	// Past the first five ticks but with the throw still running, so from here on the other actor
	// and the surface normal decide.
	Step(14);
	// Enemy and sibling are placed thousands of units away, so no contact arises besides the calls
	// below.
	AEnemyBase* Enemy = World->SpawnActor<AEnemyBase>(FVector(0.f, 5000.f, 20000.f), FRotator::ZeroRotator);
	APickupTestCoin* Sibling = Throw(FVector(3000.f, 0.f, 20000.f), [](UFlyOutComponent&, APickupTestCoin&) {});
	FlyOut->HandleComponentHit(Coin->Collision, Enemy, nullptr, FVector::ZeroVector, Floor);
	FlyOut->HandleComponentHit(Coin->Collision, Sibling, nullptr, FVector::ZeroVector, Floor);
	EXPECT_TRUE(FlyOut->IsActive()) << "an enemy or a pickup of its class";
	FHitResult Wall = Floor;
	// Normalised, the Z of this normal is about -0.0995: nearly a vertical wall, tilted just
	// enough to face down.
	Wall.ImpactNormal = FVector(0.f, -1.f, -0.1f).GetSafeNormal();
	FlyOut->HandleComponentHit(Coin->Collision, World->SpawnActor<AActor>(), nullptr, FVector::ZeroVector, Wall);
	EXPECT_TRUE(FlyOut->IsActive()) << "a surface facing down bounces it on";
	// Has to be the last hit, since it ends the throw and the earlier checks need it active.
	FlyOut->HandleComponentHit(Coin->Collision, World->SpawnActor<AActor>(), nullptr, FVector::ZeroVector, Floor);
	EXPECT_FALSE(FlyOut->IsActive()) << "a floor after five ticks";
}

TEST_F(FFlyOutTest, TheSuggestedLaunchPassesThroughItsTargetUnderGravity)
{
	struct FCase
	{
		FVector Start;
		FVector End;
		float Speed;
		// Whether the speed can reach the target at all. On level ground the range is at most
		// speed squared over gravity: at 980 that is 255 units for a speed of 500, enough for 200,
		// but 92 for 300.
		bool bPossible;
	};
	const FCase Cases[] = {
		{FVector(0.f), FVector(200.f, 0.f, 0.f), 500.f, true},
		{FVector(0.f), FVector(200.f, 0.f, 0.f), 300.f, false},
		{FVector(0.f), FVector(150.f, 150.f, -100.f), 400.f, true},
		{FVector(0.f), FVector(100.f, -50.f, 60.f), 500.f, true},
		{FVector(0.f), FVector(5000.f, 0.f, 0.f), 100.f, false},
		{FVector(0.f), FVector(0.f, 0.f, 100.f), 500.f, true},
	};
	const float Gravity = World->GetGravityZ();
	for (const FCase& Case : Cases)
	{
		FVector Launch;
		// The false asks for the lower of the two possible arcs, the override gravity of 0 means
		// the world's own, and without tracing no obstacle can turn a solution down.
		const bool bFound = UGameplayStatics::SuggestProjectileVelocity(World, Launch, Case.Start, Case.End, Case.Speed, false, 0.f, 0.f, ESuggestProjVelocityTraceOption::DoNotTrace);
		ASSERT_EQ(bFound, Case.bPossible) << *Case.End.ToString();
		if (!bFound)
		{
			continue;
		}
		EXPECT_NEAR(Launch.Size(), Case.Speed, 0.01f);
		const FVector Flat(Case.End.X - Case.Start.X, Case.End.Y - Case.Start.Y, 0.f);
		const float HorizontalSpeed = FVector(Launch.X, Launch.Y, 0.f).Size();
		// When it has covered the horizontal distance it is at the target's height.
		const float Time = HorizontalSpeed > 0.f ? Flat.Size() / HorizontalSpeed : 0.f;
		// The usual motion under constant gravity; GetGravityZ is negative, so the last term pulls
		// the point down.
		const FVector At = Case.Start + Launch * Time + FVector(0.f, 0.f, 0.5f * Gravity * Time * Time);
		// A launch straight up covers no ground, so no arrival time follows from it and its speed
		// is the sole check.
		if (HorizontalSpeed > 0.f)
		{
			EXPECT_TRUE(At.Equals(Case.End, 0.5f)) << *At.ToString() << " for " << *Case.End.ToString();
		}
	}
	FPredictProjectilePathParams Params;
	Params.LaunchVelocity = FVector(300.f, 0.f, 400.f);
	Params.MaxSimTime = 0.5f;
	// The frequency counts steps per second, so one step would last 30 seconds; MaxSimTime cuts it
	// to 0.5.
	Params.SimFrequency = 0.033333335f;
	FPredictProjectilePathResult Path;
	EXPECT_FALSE(UGameplayStatics::PredictProjectilePath(World, Params, Path)) << "no tracing, no hit";
	// X is 300 * 0.5 = 150 and Z is 400 * 0.5 = 200 plus half of gravity times 0.25. At a gravity
	// of -980 that leaves 77.5.
	EXPECT_TRUE(Path.LastTraceDestination.Location.Equals(FVector(150.f, 0.f, 200.f + 0.125f * Gravity), 0.01f)) << "one step of half a second";
}

TEST_F(FFlyOutTest, TenHitsOnACoinCarrierScatterTenCoins)
{
	AEnemyBase* Carrier = World->SpawnActor<AEnemyBase>(FVector(0.f, 8000.f, 20000.f), FRotator::ZeroRotator);
	UCoinDropComponent* Drop = NewObject<UCoinDropComponent>(Carrier);
	// The class is set before the component is registered, so it is there from the component's
	// first moment in the world.
	Drop->CollectibleClass = APickupTestCoin::StaticClass();
	Drop->RegisterComponent();
	UHealthComponent* Health = Carrier->FindComponentByClass<UHealthComponent>();
	ASSERT_NE(Health, nullptr);
	for (int32 Hit = 0; Hit < 10; ++Hit)
	{
		// The event is raised directly and no damage is dealt here, which leaves the drop's
		// reaction to the event as the thing tested.
		Health->OnDamageTaken.Broadcast(Carrier, FCorvainDamageEvent());
	}
	int32 Coins = 0;
	for (TActorIterator<APickupTestCoin> It(World); It; ++It)
	{
		++Coins;
		EXPECT_TRUE(It->bShouldFlyOut);
		EXPECT_TRUE(It->FlyOutComp->HasFlyOutStarted());
	}
	EXPECT_EQ(Coins, 10);
}

// A coin taken back to its pool forgets its throw, so handed out again it is thrown afresh.
TEST_F(FFlyOutTest, APooledCoinForgetsItsThrowWhenItGoesBack)
{
	SpawnFloor();
	APickupTestCoin* Coin = Throw(Away + FVector(0.f, 0.f, 20.f), [](UFlyOutComponent& FlyOut, APickupTestCoin&) { FlyOut.FlyOutDuration = 1.f; });
	// Makes sure there is a throw to forget; otherwise the last check would hold for a coin never
	// thrown.
	ASSERT_TRUE(Coin->FlyOutComp->HasFlyOutStarted());
	// Called directly in place of a pool, since forgetting the throw is part of the coin's own end
	// of play.
	Coin->PoolEndPlay();
	EXPECT_FALSE(Coin->FlyOutComp->HasFlyOutStarted());
}
