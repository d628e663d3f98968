/*
 * Calls the damage sweep directly, without bullets, and checks which actors it damages, where it
 * stops and what it reports. The fixture wraps the long call so that a test passes parameters and
 * two points and gets the outputs back in one struct. Two things outlive a call: the parameters,
 * from which the sweep takes spent piercing and reduced damage, and the hit lists, which tell the
 * next sweep whom the projectile is already touching. A test that runs unrelated sweeps therefore
 * has to reset the lists and make new parameters.
 */
#include "AkAudioEvent.h"
#include "AkAudioRecorder.h"
#include "BulletWorldTest.h"
#include "Components/CapsuleComponent.h"
#include "Game/Bullets/DamageParams.h"
#include "Game/Components/HealthComponent.h"
#include "Game/Damage/CorvainDamageType.h"
#include "Game/Damage/CorvainDamageUtil.h"
#include "KZWParticleEventStream.h"
#include "PhysicalMaterials/PhysicalMaterial.h"

class FDamageSweepTest : public FBulletWorldTest
{
protected:
	// Starts with neutral values, so an output that the sweep leaves alone can be told from one it
	// has written.
	struct FSweep
	{
		EDamageCollisionResult Result = EDamageCollisionResult::None;
		FVector StopLocation = FVector::ZeroVector;
		FVector StopPoint = FVector::ZeroVector;
		FVector StopNormal = FVector::ZeroVector;
		int32 StopIndex = INDEX_NONE;
		TArray<FHitResult> Hits;
		TArray<FVector> Pierced;
	};

	FDamageParams MakeParams(float Damage = 10.f, int32 Piercing = 0, float PiercedMultiplier = 1.f) const
	{
		FDamageParams Params;
		Params.CollisionRadius = 5.f;
		Params.DamageTarget = 255;
		Params.Piercing = Piercing;
		Params.PiercedDamageMultiplier = PiercedMultiplier;
		Params.ImpactPfx = TEXT("Impact");
		FBulletDamage Entry;
		Entry.DamageType = UCorvainDamageType::StaticClass();
		Entry.Damage = Damage;
		Params.Damage.Add(Entry);
		return Params;
	}

	// Params is taken by reference on purpose: the sweep spends its piercing and lowers its damage
	// in place, and the tests read both afterwards.
	FSweep Sweep(FDamageParams& Params, const FVector& Start, const FVector& End)
	{
		FSweep Out;
		TWeakObjectPtr<UPhysicalMaterial> Material;
		Out.Result = UCorvainDamageUtil::ProcessDamageCollisions(World, FKZWParticleEventStream::GetGlobal(World), Start, End, Params, FLinearColor::White,
			1.f, 1.f, 3, HitActors, &AllHitActors, Out.StopLocation, Out.StopPoint, Out.StopNormal, Material, Out.Hits, Out.StopIndex, Out.Pierced);
		return Out;
	}

	static float Health(const ABulletTestTarget* Target) { return Target->GetHealthComponent()->GetHealth(); }

	// Actors the projectile is in contact with. The sweep reads the list to avoid damaging them
	// again and updates it for the next call.
	TArray<AActor*> HitActors;
	TArray<AActor*> AllHitActors;
};

// Damage starts at 10 and halves with each pierce, so the three targets lose 10, 5 and 2.5. With a
// piercing of 2 the first two are paid for and the third is damaged but stops the sweep. With 3
// all are passed and nothing stops it.
TEST_F(FDamageSweepTest, PiercingPaysForEachEnemyUntilItRunsOut)
{
	struct FCase
	{
		const char* Name;
		int32 Piercing;
		EDamageCollisionResult Result;
		int32 NumPierced;
		TArray<float> Healths;
	};
	const FCase Cases[] = {
		{"no piercing", 0, EDamageCollisionResult::DamagedAndStopped, 0, {90.f, 100.f, 100.f}},
		{"two of three", 2, EDamageCollisionResult::DamagedAndStopped, 2, {90.f, 95.f, 97.5f}},
		{"all three", 3, EDamageCollisionResult::Damaged, 3, {90.f, 95.f, 97.5f}},
	};
	for (const FCase& Case : Cases)
	{
		TArray<ABulletTestTarget*> Targets;
		for (int32 Index = 0; Index < 3; ++Index)
		{
			Targets.Add(SpawnTarget(FVector(200.f + Index * 200.f, 0.f, 0.f), 100.f, true));
		}
		// The lists carry over between sweeps, so they are emptied to make each case begin like a
		// new projectile.
		HitActors.Reset();
		AllHitActors.Reset();
		FDamageParams Params = MakeParams(10.f, Case.Piercing, 0.5f);
		const FSweep Out = Sweep(Params, FVector::ZeroVector, FVector(1000.f, 0.f, 0.f));
		EXPECT_EQ(Out.Result, Case.Result) << Case.Name;
		EXPECT_EQ(Out.Pierced.Num(), Case.NumPierced) << Case.Name;
		EXPECT_EQ(Params.Piercing, 0) << Case.Name;
		for (int32 Index = 0; Index < 3; ++Index)
		{
			EXPECT_FLOAT_EQ(Health(Targets[Index]), Case.Healths[Index]) << Case.Name << " target " << Index;
			// Removed so that the next case meets its own three targets and not these as well.
			Targets[Index]->Destroy();
		}
		if (Case.Result == EDamageCollisionResult::DamagedAndStopped)
		{
			EXPECT_EQ(Out.StopIndex, Case.NumPierced) << Case.Name;
			// The near side of a capsule is its radius of 40 before its centre. The first target,
			// at 200, is touched at 160, and the third, after two pierces, at 560.
			EXPECT_NEAR(Out.StopPoint.X, 160.f + Case.NumPierced * 200.f, 0.5f) << Case.Name;
		}
		// The target that stops the sweep counts as hit too, which gives 3 for a piercing of 2.
		// With no piercing the sweep ends at the first.
		EXPECT_EQ(AllHitActors.Num(), Case.Piercing == 0 ? 1 : 3) << Case.Name;
	}
}

TEST_F(FDamageSweepTest, AFreePierceCostsNothingButPlaysItsSound)
{
	ABulletTestFreeTarget::Sound = NewObject<UAkAudioEvent>(GetTransientPackage(), TEXT("Free_Pierce"));
	FActorSpawnParameters SpawnParams;
	// Spawned directly because SpawnTarget creates the base target class. The overlap response
	// that it would set for a pierceable target is therefore set by hand.
	ABulletTestTarget* Free = World->SpawnActor<ABulletTestFreeTarget>(FVector(200.f, 0.f, 0.f), FRotator::ZeroRotator, SpawnParams);
	Free->GetCapsuleComponent()->SetCollisionResponseToChannel(ECC_WorldStatic, ECR_Overlap);
	FDamageParams Params = MakeParams(10.f, 1, 0.5f);
	// Reset right before the sweep, so the 255 found afterwards must have been asked for by this
	// one.
	ABulletTestFreeTarget::AskedDamageTarget = -1;
	const FSweep Out = Sweep(Params, FVector::ZeroVector, FVector(1000.f, 0.f, 0.f));
	EXPECT_EQ(ABulletTestFreeTarget::AskedDamageTarget, 255) << "the cost is asked for the projectile's target mask";
	EXPECT_EQ(Out.Result, EDamageCollisionResult::Damaged);
	// A cost of 0 leaves the piercing at 1, adds no pierced point and keeps the damage at 10,
	// although the multiplier of 0.5 would have halved it. The target itself is still damaged.
	EXPECT_EQ(Params.Piercing, 1);
	EXPECT_EQ(Out.Pierced.Num(), 0);
	EXPECT_FLOAT_EQ(Params.Damage[0].Damage, 10.f);
	const TArray<FAkPostedEvent> Posted = UAkAudioRecorder::Get(World)->GetPostedEvents().ToArray();
	ASSERT_EQ(Posted.Num(), 1);
	EXPECT_EQ(Posted[0].EventName, TEXT("Free_Pierce"));
	// A static raw pointer does not keep the sound alive, so it must not outlast the garbage
	// collection in TearDown.
	ABulletTestFreeTarget::Sound = nullptr;
}

TEST_F(FDamageSweepTest, AWallStopsTheSweepWithAnImpact)
{
	SpawnWall(FVector(100.f, 0.f, 0.f), FVector(5.f, 200.f, 200.f));
	FDamageParams Params = MakeParams(10.f, 3);
	// Keeps the sweep from spending piercing on a blocking surface: the wall stops it and all 3
	// points remain.
	Params.bPierceBlocking = false;
	const FSweep Out = Sweep(Params, FVector::ZeroVector, FVector(300.f, 0.f, 0.f));
	EXPECT_EQ(Out.Result, EDamageCollisionResult::Stopped);
	EXPECT_EQ(Out.StopIndex, 0);
	// The wall is 5 thick on either side of 100, so its face is at 95. The swept sphere has a
	// radius of 5, and its centre comes to rest at 90 while the contact point is on the face.
	EXPECT_NEAR(Out.StopLocation.X, 90.f, 0.5f);
	EXPECT_NEAR(Out.StopPoint.X, 95.f, 0.5f);
	EXPECT_EQ(Out.StopNormal, FVector(-1.f, 0.f, 0.f));
	EXPECT_EQ(Params.Piercing, 3);
	const TArray<FKZWRecordedOneshot> Oneshots = FKZWParticleEventStream::GetGlobal(World)->GetOneshots();
	ASSERT_EQ(Oneshots.Num(), 1);
	EXPECT_EQ(Oneshots[0].EffectName, FName(TEXT("Impact")));
	EXPECT_NEAR(Oneshots[0].FindArg(TEXT("pos"))->GetVector().X, 95.f, 0.5f);
	// The effect receives the whole vector from start to end, not a unit direction.
	EXPECT_EQ(Oneshots[0].FindArg(TEXT("dir"))->GetVector(), FVector(300.f, 0.f, 0.f));
}

// The capsule spans 60 to 140 on X. The sweep to 90 enters it and damages, the next stays inside,
// and the third starts inside and leaves, so neither damages again. The sweep from 300 to 500
// touches nothing and so forgets the target, and the return to 110 damages it a second time.
TEST_F(FDamageSweepTest, ABulletInsideAnEnemyDamagesItOnceUntilItLeavesAndComesBack)
{
	ABulletTestTarget* Target = SpawnTarget(FVector(100.f, 0.f, 0.f), 100.f, true);
	// One set of parameters serves the whole path. A piercing of 5 covers the pierces, and the
	// default multiplier of 1 keeps the damage at 10.
	FDamageParams Params = MakeParams(10.f, 5);
	const FVector Path[] = {FVector(0.f), FVector(90.f, 0.f, 0.f), FVector(110.f, 0.f, 0.f), FVector(300.f, 0.f, 0.f), FVector(500.f, 0.f, 0.f),
		FVector(110.f, 0.f, 0.f)};
	const float Expected[] = {90.f, 90.f, 90.f, 90.f, 80.f};
	for (int32 Index = 0; Index + 1 < static_cast<int32>(UE_ARRAY_COUNT(Path)); ++Index)
	{
		Sweep(Params, Path[Index], Path[Index + 1]);
		EXPECT_FLOAT_EQ(Health(Target), Expected[Index]) << "sweep " << Index;
	}
}

TEST_F(FDamageSweepTest, AnAreaEntryHitsAsRadialWhileTheOthersStayPoint)
{
	ABulletTestTarget* Hit = SpawnTarget(FVector(200.f, 0.f, 0.f));
	// Stands 250 units to the side, clear of the swept line, so damage can reach it through the
	// area entry alone.
	ABulletTestTarget* Near = SpawnTarget(FVector(200.f, 250.f, 0.f));
	FDamageParams Params = MakeParams(10.f);
	FBulletDamage Area;
	Area.DamageType = UBulletTestAreaDamageType::StaticClass();
	Area.Damage = 4.f;
	Params.Damage.Add(Area);
	const FSweep Out = Sweep(Params, FVector::ZeroVector, FVector(1000.f, 0.f, 0.f));
	EXPECT_EQ(Out.Result, EDamageCollisionResult::DamagedAndStopped);
	// The target that was struck takes both entries, 10 and 4, and ends at 86. Its neighbour takes
	// just the 4 and ends at 96.
	EXPECT_FLOAT_EQ(Health(Hit), 86.f);
	// Full damage across the radius: no fall-off at 250 of 300.
	EXPECT_FLOAT_EQ(Health(Near), 96.f);
	// An actor reached by the area damage joins the contact list as well, although the sweep
	// itself never touched it.
	EXPECT_TRUE(HitActors.Contains(Near));
}

TEST_F(FDamageSweepTest, ASweepOfNoLengthFindsNothing)
{
	// The target encloses the point that is swept, so an empty result comes from the missing
	// length and not from empty space.
	AActor* Carried = SpawnTarget(FVector(0.f));
	HitActors = {Carried};
	FDamageParams Params = MakeParams();
	EXPECT_EQ(Sweep(Params, FVector(5.f), FVector(5.f)).Result, EDamageCollisionResult::None);
	EXPECT_EQ(HitActors.Num(), 1) << "the synchronous sweep returns before touching the list";
	FVector Stop, Point, Normal;
	TWeakObjectPtr<UPhysicalMaterial> Material;
	TArray<FHitResult> Hits;
	// The outputs are filled with a stray hit and an index of 7, so the checks below can see that
	// the call resets them.
	Hits.AddDefaulted();
	int32 StopIndex = 7;
	TArray<FVector> Pierced;
	EXPECT_EQ(UCorvainDamageUtil::ProcessDamageCollisionsAfterSweep(World, nullptr, FVector(5.f), FVector(5.f), Params, FLinearColor::White, 1.f, 1.f, 0,
				  HitActors, nullptr, Stop, Point, Normal, Material, Hits, StopIndex, Pierced, false),
		EDamageCollisionResult::None);
	// Unlike the full sweep, this half treats a zero length as a finished sweep with no contacts:
	// it clears the carried actors, sets the index to INDEX_NONE and reports the end point as the
	// stop location.
	EXPECT_EQ(HitActors.Num(), 0);
	EXPECT_EQ(StopIndex, INDEX_NONE);
	EXPECT_EQ(Stop, FVector(5.f));
}

TEST_F(FDamageSweepTest, AnActorThatRefusesHitsIsCarriedButNeverDamaged)
{
	ABulletTestTarget* Special = World->SpawnActor<ABulletTestSpecialTarget>(FVector(200.f, 0.f, 0.f), FRotator::ZeroRotator);
	FDamageParams Params = MakeParams();
	const FSweep Out = Sweep(Params, FVector::ZeroVector, FVector(1000.f, 0.f, 0.f));
	// A refusal counts neither as damage nor as a stop, so the sweep reports nothing although the
	// target was in its way.
	EXPECT_EQ(Out.Result, EDamageCollisionResult::None);
	// Compared with the component's own maximum, because this target did not get its health from
	// SpawnTarget.
	EXPECT_FLOAT_EQ(Health(Special), Special->GetHealthComponent()->MaxHealth);
	EXPECT_TRUE(HitActors.Contains(Special));
}

