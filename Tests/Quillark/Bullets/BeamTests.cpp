/*
 * Beams are spawned through ABeamManager in a test world, stepped frame by frame, and then read
 * back for length, damage, hit data and place in the manager's lists. The fixture supplies the
 * manager and a source actor; a test builds parameters with MakeBeam, spawns through SpawnActive
 * or SpawnBeam, and lets Step carry the beam forward. Damage from a sweep shows up one frame
 * later, so step counts are chosen with that delay in mind. LiveBeams and FreeBeams are the shared
 * state behind the destruction and reuse tests: a beam ended during the tick has to leave the
 * first before it is lent again from the second.
 */
#include "BulletWorldTest.h"
#include "Logging/CapturedLog.h"
#include "Components/CapsuleComponent.h"
#include "Game/Bullets/BeamInstance.h"
#include "Game/Bullets/BeamManager.h"
#include "Game/Components/HealthComponent.h"
#include "Game/Damage/CorvainDamageType.h"

class FBeamTest : public FBulletWorldTest
{
protected:
	virtual void SetUp() override
	{
		// Must come first, because the spawns below need the World it provides.
		FBulletWorldTest::SetUp();
		Beams = World->SpawnActor<ABeamManager>();
		// Beams do not start at this actor: one with MaxDistance 300 is expected to end at X =
		// 300, not at -200.
		Source = World->SpawnActor<ABulletTestWall>(FVector(-500.f, 0.f, 0.f), FRotator::ZeroRotator);
	}

	static FBeamSpawnParameters MakeBeam(float MaxDistance = 100.f, float Damage = 10.f)
	{
		FBeamSpawnParameters Params;
		Params.BeamType = EBeamType::DirectBeam;
		Params.MaxDistance = MaxDistance;
		// All eight bits of the target mask are set, so a default beam is not limited to one kind
		// of target. The query test narrows it to single targets.
		Params.DamageTarget = 255;
		FBulletDamage Entry;
		Entry.DamageType = UCorvainDamageType::StaticClass();
		Entry.Damage = Damage;
		Params.Damage.Add(Entry);
		return Params;
	}

	// Meant for requests that succeed: SpawnBeam returns null for an unknown beam type or at the
	// live limit, and the result is used here at once.
	UBeamInstance* SpawnActive(const FBeamSpawnParameters& Params)
	{
		UBeamInstance* Beam = Beams->SpawnBeam(Source, Params);
		Beam->SetActive(true);
		return Beam;
	}

	ABeamManager* Beams = nullptr;
	AActor* Source = nullptr;
};

TEST_F(FBeamTest, AnExtendingBeamGrowsByTheSquareOfItsStepAndHurtsNothingWhileThin)
{
	FBeamSpawnParameters Params = MakeBeam(100.f);
	Params.ExtendSpeed = 10.f;
	UBeamInstance* Beam = SpawnActive(Params);
	// Equal steps must give equal growth: 1, 2 and 3 units after three steps of 0.1 s, far below
	// the maximum of 100.
	for (int32 Frame = 1; Frame <= 3; ++Frame)
	{
		Step(1, 0.1f);
		EXPECT_NEAR(Beam->CurrentMaxDistance, static_cast<float>(Frame), 1e-4f) << "frame " << Frame;
	}
	// The first beam keeps growing beside the new one, but at one unit a step it reaches about 12
	// by the end. The damage read below therefore comes from the warning beam.
	ABulletTestTarget* Target = SpawnTarget(FVector(60.f, 0.f, 0.f));
	FBeamSpawnParameters Warning = MakeBeam(200.f);
	Warning.PreviewDuration = 0.5f;
	UBeamInstance* Previewing = SpawnActive(Warning);
	// 4 x 0.1 s = 0.4 s, still inside the 0.5 s preview.
	Step(4, 0.1f);
	EXPECT_TRUE(Previewing->IsPreview());
	EXPECT_FLOAT_EQ(Target->GetHealthComponent()->GetHealth(), 100.f) << "a thin warning beam deals no damage";
	// Now 0.9 s in total, which leaves several frames past the preview for a sweep and its delayed
	// damage.
	Step(5, 0.1f);
	EXPECT_FALSE(Previewing->IsPreview());
	EXPECT_LT(Target->GetHealthComponent()->GetHealth(), 100.f);
}

TEST_F(FBeamTest, ABeamHurtsEveryFrameAndKeepsItsLengthWhenItStopsAfterDamage)
{
	ABulletTestTarget* Target = SpawnTarget(FVector(60.f, 0.f, 0.f));
	UBeamInstance* Beam = SpawnActive(MakeBeam(300.f, 5.f));
	// Four steps land three hits: 100 - 3 x 5 = 85.
	Step(4);
	// Swept from the first frame on, read one frame later.
	EXPECT_FLOAT_EQ(Target->GetHealthComponent()->GetHealth(), 85.f);
	EXPECT_TRUE(Beam->HasHitData());
	// The target at X = 60 is hurt but does not shorten the beam. Hit data exists even though
	// nothing blocked it, so a null hit actor is a normal result that readers must handle.
	EXPECT_TRUE(Beam->GetBeamEndLocation().Equals(FVector(300.f, 0.f, 0.f), 1e-3f));
	EXPECT_EQ(Beam->GetHitActor(), nullptr);
}

TEST_F(FBeamTest, AWallStopsTheBeamAtItsSurface)
{
	// Centre 150 less the half extent of 5 puts the near face at X = 145, with its normal pointing
	// back along the beam.
	SpawnWall(FVector(150.f, 0.f, 0.f), FVector(5.f, 200.f, 200.f));
	UBeamInstance* Beam = SpawnActive(MakeBeam(300.f));
	Step(3);
	EXPECT_TRUE(Beam->HasHitData());
	EXPECT_NEAR(Beam->GetBeamEndLocation().X, 145.f, 0.5f);
	EXPECT_NEAR(Beam->GetHitLocation().X, 145.f, 0.5f);
	// The wall also pulls in the maximum end: both ends sit near 145 although MaxDistance is 300.
	EXPECT_TRUE(Beam->GetBeamMaxEndLocation().Equals(Beam->GetBeamEndLocation()));
	EXPECT_EQ(Beam->GetHitNormal(), FVector(-1.f, 0.f, 0.f));
}

TEST_F(FBeamTest, SwitchingBackOnWhileShrinkingKeepsTheBeamWithoutAPreview)
{
	FBeamSpawnParameters Params = MakeBeam();
	Params.PreviewDuration = 0.2f;
	Params.DisappearSpeed = 5.f;
	UBeamInstance* Beam = SpawnActive(Params);
	// Has to outlast the 0.2 s preview, so that the beam is at full radius before it is switched
	// off.
	Step(30);
	ASSERT_FALSE(Beam->IsPreview());
	// Switching off starts a shrink at DisappearSpeed. IsActive stays true until the radius is
	// gone, so two steps catch the beam midway.
	Beam->SetActive(false);
	Step(2);
	EXPECT_TRUE(Beam->IsActive()) << "still shrinking";
	EXPECT_LT(Beam->CurrentRadius, Beam->BeamParams.CollisionRadius);
	// Reactivation in the middle of the shrink restores the full radius by the next step and does
	// not replay the preview.
	Beam->SetActive(true);
	Step();
	EXPECT_TRUE(Beam->IsActive());
	EXPECT_FALSE(Beam->IsPreview());
	EXPECT_FLOAT_EQ(Beam->CurrentRadius, Beam->BeamParams.CollisionRadius);
	Beam->SetActive(false);
	Step(60);
	EXPECT_FALSE(Beam->IsActive()) << "shrunk to nothing, it switched itself off";
}

TEST_F(FBeamTest, ABeamDestroyedInsideTheTickIsNotHandedOutWhileLive)
{
	ABulletTestTarget* Target = SpawnTarget(FVector(60.f, 0.f, 0.f), 1000.f);
	UBeamInstance* Doomed = SpawnActive(MakeBeam(300.f, 1.f));
	UBeamTestDestroyer* Destroyer = NewObject<UBeamTestDestroyer>();
	// A local pointer does not keep a UObject from garbage collection, so the destroyer is rooted
	// until the test ends.
	Destroyer->AddToRoot();
	Destroyer->Beam = Doomed;
	Destroyer->Manager = Beams;
	Target->GetHealthComponent()->OnDamageTaken.AddDynamic(Destroyer, &UBeamTestDestroyer::OnDamageTaken);
	// Damage follows its sweep by a frame, so a single step would not reach the callback.
	Step(3);
	ASSERT_TRUE(Destroyer->bDestroyed);
	// The replacement is requested while the manager is still ticking. Handing out Doomed there
	// would give a new owner a beam that the tick has not finished with.
	EXPECT_NE(Destroyer->Replacement, Doomed) << "the beam destroyed in the tick was still live";
	EXPECT_FALSE(Beams->LiveBeams.Contains(Doomed));
	EXPECT_TRUE(Beams->FreeBeams.Contains(Doomed));
	EXPECT_TRUE(Beams->LiveBeams.Contains(Destroyer->Replacement));
	EXPECT_EQ(Beams->SpawnBeam(Source, MakeBeam()), Doomed) << "once out of the live list it is free again";
	Destroyer->RemoveFromRoot();
}

TEST_F(FBeamTest, ABeamDestroyedTwiceGoesToOneOwnerOnly)
{
	// Once outside the tick, then again; and once inside the tick (a damage callback), then again after it.
	for (const bool bFirstInTick : {false, true})
	{
		SCOPED_TRACE(bFirstInTick ? "first destroyed inside the tick" : "both outside the tick");
		// Created anew in each pass, so the count of "already free" lines covers one double
		// destruction.
		FCapturedLog Log(TEXT("LogQuillark"));
		UBeamInstance* Beam = SpawnActive(MakeBeam(300.f, 1.f));
		ABulletTestTarget* Target = nullptr;
		UBeamTestDestroyer* Destroyer = nullptr;
		if (bFirstInTick)
		{
			Target = SpawnTarget(FVector(60.f, 0.f, 0.f), 1000.f);
			Destroyer = NewObject<UBeamTestDestroyer>();
			Destroyer->AddToRoot();
			Destroyer->Beam = Beam;
			Destroyer->Manager = Beams;
			Target->GetHealthComponent()->OnDamageTaken.AddDynamic(Destroyer, &UBeamTestDestroyer::OnDamageTaken);
			Step(3);
			ASSERT_TRUE(Destroyer->bDestroyed);
			// Returns the beam obtained in the callback, leaving the second destruction of Beam as
			// the one case under test.
			Beams->DestroyBeam(Destroyer->Replacement);
		}
		else
		{
			Beams->DestroyBeam(Beam);
		}
		Beams->DestroyBeam(Beam);
		// A second entry in the free list would let two later spawns receive the same beam, which
		// the First and Second checks would catch.
		EXPECT_EQ(Beams->FreeBeams.FilterByPredicate([Beam](const UBeamInstance* Free) { return Free == Beam; }).Num(), 1);
		EXPECT_EQ(Log.CountLinesWith("already free"), 1);
		UBeamInstance* First = Beams->SpawnBeam(Source, MakeBeam());
		UBeamInstance* Second = Beams->SpawnBeam(Source, MakeBeam());
		EXPECT_NE(First, Second);
		EXPECT_TRUE(First == Beam || Second == Beam);
		Beams->DestroyBeam(First);
		Beams->DestroyBeam(Second);
		if (Destroyer)
		{
			Target->Destroy();
			Destroyer->RemoveFromRoot();
		}
	}
}

TEST_F(FBeamTest, BeamsOfAGoneSourceEndAndFreeBeamsAreReusedFirst)
{
	UBeamInstance* Beam = SpawnActive(MakeBeam());
	Source->Destroy();
	// The manager notices the lost source during its tick, so the beam moves to the free list
	// after a step, not inside Destroy.
	Step();
	EXPECT_FALSE(Beams->LiveBeams.Contains(Beam));
	ASSERT_TRUE(Beams->FreeBeams.Contains(Beam));
	EXPECT_FALSE(Beam->BeamParams.Source.IsValid());
	// A null source is accepted at spawn; it is losing a source that ends a beam.
	EXPECT_EQ(Beams->SpawnBeam(nullptr, MakeBeam()), Beam);
	FBeamSpawnParameters Unknown = MakeBeam();
	Unknown.BeamType = EBeamType::UNKNOWN;
	EXPECT_EQ(Beams->SpawnBeam(nullptr, Unknown), nullptr);
}

TEST_F(FBeamTest, TwoHundredAndFiftySixLiveBeamsAreTheLimit)
{
	// None of these beams is activated, yet each counts towards the limit.
	for (int32 Index = 0; Index < ABeamManager::MaxLiveBeams; ++Index)
	{
		ASSERT_NE(Beams->SpawnBeam(nullptr, MakeBeam()), nullptr) << Index;
	}
	// At the limit the request is refused with null; no older beam is recycled to make room.
	EXPECT_EQ(Beams->SpawnBeam(nullptr, MakeBeam()), nullptr);
}

TEST_F(FBeamTest, QueriesFindTheNearestDamagingBeam)
{
	// With no enemy beam the answer is the largest finite float, so a caller looking for a smaller
	// distance needs no special case.
	EXPECT_EQ(Beams->GetDistanceSqrToClosestActiveEnemyDamagingBeam(FVector::ZeroVector), 3.4028235e38f);
	FBeamSpawnParameters PlayerOnly = MakeBeam(1000.f);
	PlayerOnly.DamageTarget = static_cast<uint8>(EDamageTarget::Player);
	UBeamInstance* Hurting = SpawnActive(PlayerOnly);
	EXPECT_FALSE(Beams->EnemyDamagingBeams.Contains(Hurting));
	FBeamSpawnParameters EnemyBeam = MakeBeam(1000.f);
	EnemyBeam.DamageTarget = static_cast<uint8>(EDamageTarget::Enemy);
	EnemyBeam.Origin = FVector(0.f, 300.f, 0.f);
	UBeamInstance* Enemy = SpawnActive(EnemyBeam);
	EXPECT_TRUE(Beams->EnemyDamagingBeams.Contains(Enemy));
	Step(3);
	// The player-only beam runs straight through the queried point at distance 0 but is ignored.
	// The enemy beam at Y = 300 gives 300 x 300 = 90000.
	EXPECT_FLOAT_EQ(Beams->GetDistanceSqrToClosestActiveEnemyDamagingBeam(FVector(500.f, 0.f, 0.f)), 300.f * 300.f);
	FVector Point;
	// The location is projected onto the player beam along Y = 0, so (500, 100, 0) yields (500, 0,
	// 0).
	EXPECT_TRUE(Beams->GetClosestDamagingBeamPointToLocation(Point, FVector(500.f, 100.f, 0.f), static_cast<uint8>(EDamageTarget::Player)));
	EXPECT_TRUE(Point.Equals(FVector(500.f, 0.f, 0.f), 1e-3f));
	EXPECT_FALSE(Beams->GetClosestDamagingBeamPointToLocation(Point, FVector::ZeroVector, static_cast<uint8>(EDamageTarget::Wall)));
	ABulletTestTarget* Target = SpawnTarget(FVector(400.f, 250.f, 0.f));
	FVector BeamPoint, CapsulePoint;
	float Radius = 0.f;
	Enemy->SetInitialBeamMaxEndLocation(FVector(1000.f, 300.f, 0.f));
	// The capsule point lies on the capsule's axis, not its surface: Y = 250 against the beam's
	// 300, 50 apart. The beam's collision radius comes back separately and is not taken off that
	// gap.
	ASSERT_TRUE(Beams->GetClosestDamagingBeamPointToCapsule(BeamPoint, CapsulePoint, Radius, Target->GetCapsuleComponent(), static_cast<uint8>(EDamageTarget::Enemy)));
	EXPECT_TRUE(BeamPoint.Equals(FVector(400.f, 300.f, 0.f), 1e-2f)) << TCHAR_TO_UTF8(*BeamPoint.ToString());
	EXPECT_TRUE(CapsulePoint.Equals(FVector(400.f, 250.f, 0.f), 1e-2f)) << TCHAR_TO_UTF8(*CapsulePoint.ToString());
	EXPECT_EQ(Radius, EnemyBeam.CollisionRadius);
}

TEST_F(FBeamTest, TheWorldsManagerIsFoundWhileItPlaysAndNoneOnceItHasGone)
{
	ASSERT_TRUE(World->HasBegunPlay());
	EXPECT_EQ(ABeamManager::Get(World), Beams);
	Beams->Destroy();
	EXPECT_EQ(ABeamManager::Get(World), nullptr) << "a manager that ended play is not handed out";
	ABeamManager* Next = World->SpawnActor<ABeamManager>();
	EXPECT_EQ(ABeamManager::Get(World), Next) << "a manager spawned during play is found at once";
}
