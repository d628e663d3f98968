// The attraction: a player's sucker, its range and radius, the pull's flight, its limits in
// time and its arrival, and the pickup's collection on arrival.
#include "Components/SphereComponent.h"
#include "Game/Components/MetaModifierComponent.h"
#include "Game/Components/RemoteSuckerComponent.h"
#include "Game/Components/SuckSourceComponent.h"
#include "Game/Components/SuckerComponent.h"
#include "Game/Player/PlayerCharacter.h"
#include "LootSpawnTestTypes.h"
#include "PickupWorldTest.h"

namespace
{
	// Works from the host player's own sucker and places coins at offsets from it, so distances in
	// the tests are distances to the sucker.
	class FAttractionTest : public FPickupWorldTest
	{
	protected:
		virtual void SetUp() override
		{
			FPickupWorldTest::SetUp();
			Sucker = HostCharacter()->FindComponentByClass<USuckerComponent>();
		}

		// A coin Offset from the sucker, resting where it is placed (no floor to fall to).
		APickupTestCoin* SpawnCoin(const FVector& Offset, TFunctionRef<void(USuckSourceComponent&)> Setup = [](USuckSourceComponent&) {})
		{
			FActorSpawnParameters Params;
			Params.SpawnCollisionHandlingOverride = ESpawnActorCollisionHandlingMethod::AlwaysSpawn;
			// Construction is deferred so that Setup and the physics switch act on the coin before
			// FinishSpawning completes it. A setting changed later could miss the start of play.
			Params.bDeferConstruction = true;
			const FTransform Where(Sucker->GetComponentLocation() + Offset);
			APickupTestCoin* Coin = World->SpawnActor<APickupTestCoin>(APickupTestCoin::StaticClass(), Where, Params);
			Setup(*Coin->SuckSource);
			Coin->Collision->SetSimulatePhysics(false);
			Coin->FinishSpawning(Where);
			return Coin;
		}

		float DistanceToSucker(const AActor* Coin) const { return FVector::Dist(Coin->GetActorLocation(), Sucker->GetComponentLocation()); }

		// Frames until the coin is collected, at most Limit.
		int32 FramesUntilCollected(const APickupTestCoin* Coin, int32 Limit)
		{
			// A result equal to Limit may also mean that the coin was never collected.
			int32 Frames = 0;
			while (Coin->Collections == 0 && Frames < Limit)
			{
				Step();
				++Frames;
			}
			return Frames;
		}

		USuckerComponent* Sucker = nullptr;
	};
}

TEST_F(FAttractionTest, APickupWithinTheRangeAndItsOwnReachIsTakenOnTheNextLookAndOthersWait)
{
	ASSERT_NE(Sucker, nullptr) << "every player character has a sucker";
	EXPECT_FLOAT_EQ(Sucker->GetScaledRange(), 1000.f);
	struct FCase
	{
		float Distance;
		bool bTaken;
	};
	// 1,000 of the sucker and 181.68 of the coin's detector.
	const FCase Cases[] = {{900.f, true}, {1181.f, true}, {1183.f, false}, {3000.f, false}};
	for (const FCase& Case : Cases)
	{
		APickupTestCoin* Coin = SpawnCoin(FVector(Case.Distance, 0.f, 0.f));
		Step(3);
		EXPECT_EQ(Coin->SuckSource->IsActive(), Case.bTaken) << Case.Distance;
		EXPECT_EQ(Sucker->SourceComponents.Contains(Coin->SuckSource), !Case.bTaken) << "a taken pickup leaves the list, " << Case.Distance;
		// A coin out of range is still waiting in the sucker's list, so it is removed before the
		// next row.
		Coin->Destroy();
	}
}

TEST_F(FAttractionTest, APulledPickupKeepsToTheSpeedCapsArrivesWithinTheCollectRadiusAndIsCollectedOnce)
{
	// Starting 200 below the sucker gives the pull an upward part, so the separate cap on rising
	// speed is put to use. The distance is about 922, still within reach.
	APickupTestCoin* Coin = SpawnCoin(FVector(900.f, 0.f, -200.f));
	Step(3);
	ASSERT_TRUE(Coin->SuckSource->IsActive());
	FVector Last = Coin->GetActorLocation();
	float FastestTotal = 0.f;
	float FastestUp = 0.f;
	for (int32 Frame = 0; Frame < 240 && Coin->Collections == 0; ++Frame)
	{
		Step();
		// Speed is measured from the positions of two frames and not read from the component, so
		// it covers all movement, the final approach included.
		const FVector Speed = (Coin->GetActorLocation() - Last) / DeltaSeconds;
		FastestTotal = FMath::Max(FastestTotal, Speed.Size());
		FastestUp = FMath::Max(FastestUp, Speed.Z);
		Last = Coin->GetActorLocation();
	}
	EXPECT_EQ(Coin->Collections, 1);
	EXPECT_LE(FastestTotal, 1000.f + 0.5f);
	EXPECT_LE(FastestUp, 500.f + 0.5f);
	EXPECT_LE(DistanceToSucker(Coin), 10.f + 0.5f) << "within the collect radius";
	// Time for a second collection to happen, if arriving did not end the pull.
	Step(30);
	EXPECT_EQ(Coin->Collections, 1) << "collected once";
}

TEST_F(FAttractionTest, AfterFourSecondsTheFinalApproachArrivesAndAPullThatLapsesLetsThePickupFall)
{
	// Slow enough not to arrive in free flight: then at most distance / 1,000 s more.
	APickupTestCoin* Slow = SpawnCoin(FVector(800.f, 0.f, 0.f), [](USuckSourceComponent& Source) { Source.SuckForce = 10.f; });
	// Four seconds of free flight are 240 frames. The approach from at most 800 units at 1,000 a
	// second adds 0.8 s, or 48 frames, and the check allows 60.
	const int32 Frames = FramesUntilCollected(Slow, 600);
	EXPECT_GT(Frames, 4 * 60) << "still flying after the free flight";
	EXPECT_LE(Frames, 4 * 60 + 60) << "at most about 800 / 1,000 s after it";

	// A pull that cannot arrive (no speed) lapses after 5 s: it lets go, with physics back, and
	// waits for a sucker again.
	APickupTestCoin* Stuck = SpawnCoin(FVector(600.f, 0.f, 0.f), [](USuckSourceComponent& Source) { Source.SuckMaxSpeedHorizontal = 0.f; });
	// SpawnCoin switched physics off. It is switched on here so that the test can see the pull
	// take it away.
	Stuck->Collision->SetSimulatePhysics(true);
	USuckEventRecorder* Events = NewObject<USuckEventRecorder>(Stuck);
	Events->Watch(Stuck->SuckSource);
	Step(3);
	ASSERT_TRUE(Stuck->SuckSource->IsActive());
	EXPECT_FALSE(Stuck->Collision->IsSimulatingPhysics()) << "carried, not falling";
	// Two frames beyond five seconds, enough to pass the lapse.
	Step(5 * 60 + 2);
	EXPECT_TRUE(Events->Events.Contains(TEXT("cancelled")));
	// The coin is still in range after the lapse and may already be pulled again. An active pull
	// is therefore accepted as long as its own time has started afresh.
	EXPECT_FALSE(Stuck->SuckSource->IsActive() && Stuck->SuckSource->GetSuckElapsedTime() > 5.f) << "no pull hangs past its lapse";
	EXPECT_FALSE(Stuck->GetActorLocation().ContainsNaN()) << "a zero speed cap divides nothing";
	EXPECT_EQ(Stuck->Collections, 0);
}

TEST_F(FAttractionTest, APullThatRunsOutOfTimeIsLostAndThePickupFalls)
{
	APickupTestCoin* Coin = SpawnCoin(FVector(600.f, 0.f, 0.f), [](USuckSourceComponent& Source) {
		Source.SuckMaxSpeedHorizontal = 0.f;
		// Moves the lapse far beyond the ten-second limit, so the pull ends as lost and not as
		// cancelled.
		Source.SuckCancelDuration = 60.f;
	});
	Coin->Collision->SetSimulatePhysics(true);
	USuckEventRecorder* Events = NewObject<USuckEventRecorder>(Coin);
	Events->Watch(Coin->SuckSource);
	// 597 frames, just short of ten seconds; the five steps after the check bring it to 602.
	Step(10 * 60 - 3);
	EXPECT_TRUE(Events->Events.IsEmpty()) << "not yet";
	Step(5);
	EXPECT_EQ(Events->Events, TArray<FString>{TEXT("lost")});
	EXPECT_TRUE(Coin->SuckSource->IsLost());
	EXPECT_FALSE(Coin->SuckSource->IsActive());
	EXPECT_TRUE(Coin->Collision->IsSimulatingPhysics()) << "it falls again";
}

TEST_F(FAttractionTest, ASecondSuckerIsRefusedWhileTheFirstLives)
{
	// Far out of the sucker's range, so nothing but the direct calls below can start a pull.
	APickupTestCoin* Coin = SpawnCoin(FVector(5000.f, 0.f, 0.f));
	AActor* Other = World->SpawnActor<AActor>();
	USuckerComponent* Second = NewObject<USuckerComponent>(Other);
	Second->RegisterComponent();
	EXPECT_TRUE(Coin->SuckSource->TrySuck(Sucker));
	EXPECT_FALSE(Second->TryAttract(Coin->SuckSource)) << "another live sucker keeps it";
	EXPECT_EQ(Coin->SuckSource->GetSuckerComponent(), Sucker);
	Sucker->DestroyComponent();
	EXPECT_TRUE(Coin->SuckSource->TrySuck(Second)) << "a sucker going away gives it up";
}

TEST_F(FAttractionTest, SuckRadiusModifiersAddTheirExcess)
{
	UMetaModifierComponent* First = NewObject<UMetaModifierComponent>(HostCharacter());
	First->CodeName = TEXT("TestModifier");
	First->CollectibleSuckRadiusMultiplier = 1.5f;
	First->RegisterComponent();
	First->Attach();
	EXPECT_FLOAT_EQ(Sucker->GetUnscaledSphereRadius(), 1500.f);
	UMetaModifierComponent* Second = NewObject<UMetaModifierComponent>(HostCharacter());
	// Both modifiers carry the same code name and still both count. Each adds its excess of 0.5 to
	// the base: 1,000 + 500 + 500 = 2,000, where multiplying would give 2,250.
	Second->CodeName = TEXT("TestModifier");
	Second->CollectibleSuckRadiusMultiplier = 1.5f;
	Second->RegisterComponent();
	Second->Attach();
	EXPECT_FLOAT_EQ(Sucker->GetUnscaledSphereRadius(), 2000.f);
}

TEST_F(FAttractionTest, AnImmediatePickupArrivesOnTheFirstLookWithoutMovingAndARemoteSuckerWidensTheRange)
{
	// Noted before the pull, to compare with the place where the coin is collected.
	const FVector Place = Sucker->GetComponentLocation() + FVector(800.f, 0.f, 0.f);
	APickupTestCoin* Coin = SpawnCoin(FVector(800.f, 0.f, 0.f), [](USuckSourceComponent& Source) { Source.bImmediateCompletion = true; });
	Step(4);
	EXPECT_EQ(Coin->Collections, 1);
	EXPECT_TRUE(Coin->GetActorLocation().Equals(Place)) << "it does not move";

	APickupTestCoin* Far = SpawnCoin(FVector(0.f, 4000.f, 0.f));
	Step(3);
	EXPECT_FALSE(Far->SuckSource->IsActive());
	AActor* Relay = World->SpawnActor<AActor>();
	URemoteSuckerComponent* Remote = NewObject<URemoteSuckerComponent>(Relay);
	Remote->InitSphereRadius(300.f);
	Remote->RegisterComponent();
	// The coin is 4,000 from the player but only 200 from the centre of a sphere of radius 300.
	Remote->SetWorldLocation(Far->GetActorLocation() + FVector(0.f, 200.f, 0.f));
	Remote->SetPlayerSuckerComponent(Sucker);
	Step(3);
	EXPECT_TRUE(Far->SuckSource->IsActive()) << "within the remote sphere";
	EXPECT_EQ(Far->SuckSource->GetSuckerComponent(), Sucker) << "and pulled to the player";
	// Never linked to the sucker, so removing it, like removing null, must leave the list as it
	// was.
	URemoteSuckerComponent* Stranger = NewObject<URemoteSuckerComponent>(Relay);
	Sucker->RemoveRemoteSuckerComponent(Stranger);
	Sucker->RemoveRemoteSuckerComponent(nullptr);
	EXPECT_EQ(Sucker->RemoteSuckerComponents, TArray<URemoteSuckerComponent*>({Remote})) << "one not in the list changes nothing";
	// Destroying the actor has to take its remote sucker off the player's list, with no explicit
	// removal call.
	Relay->Destroy();
	Step();
	EXPECT_TRUE(Sucker->RemoteSuckerComponents.IsEmpty());
}

TEST_F(FAttractionTest, AReusedPickupStartsAsANewOne)
{
	// With no speed the coin cannot arrive, so the pull is still under way after 30 frames and
	// there is elapsed time for the reuse to clear.
	APickupTestCoin* Coin = SpawnCoin(FVector(0.f, 5000.f, 0.f), [](USuckSourceComponent& Source) { Source.SuckMaxSpeedHorizontal = 0.f; });
	ASSERT_TRUE(Coin->SuckSource->TrySuck(Sucker));
	Step(30);
	Coin->PoolEndPlay();
	EXPECT_FALSE(Sucker->SourceComponents.Contains(Coin->SuckSource)) << "a pooled pickup waits for nobody";
	Coin->PoolBeginPlay();
	EXPECT_FALSE(Coin->SuckSource->IsActive());
	EXPECT_FALSE(Coin->SuckSource->HasSucker());
	EXPECT_FLOAT_EQ(Coin->SuckSource->GetSuckElapsedTime(), 0.f);
	EXPECT_FLOAT_EQ(Coin->SuckSource->GetFinalApproachFraction(), 0.f);
	EXPECT_TRUE(Sucker->SourceComponents.Contains(Coin->SuckSource)) << "registered again";
}
