/*
 * Covers the life of a pool record: how a spawn obtains one, when a bullet is replaced, which
 * handles still answer, how bullets are expired and what a reused record must not carry over. Many
 * tests fill the pool first, because a full pool, or one with a single free record, makes it
 * certain which record the next spawn gets. Dead bullets give their records back only after some
 * steps, so tests step the world between expiring a bullet and counting free records.
 */
#include "AkAudioEvent.h"
#include "BulletWorldTest.h"
#include "FluidImpulseRecorder.h"
#include "Game/Bullets/BulletManager.h"
#include "KZWParticleEventStream.h"

class FBulletPoolTest : public FBulletWorldTest
{
protected:
	// Fills every free record with plain bullets of priority 0.
	void FillPool(const FBulletSpawnData& Data)
	{
		// Ends because each shot takes one free record. Bullets fired before the call keep their
		// earlier places in the active list.
		while (Manager->GetNumFreeBullets() > 0)
		{
			Fire(Data, FVector::ZeroVector, FVector::ForwardVector);
		}
	}
};

TEST_F(FBulletPoolTest, TheFirstSpawnTakesTheLastRecordAndTheRingHoldsTheRest)
{
	EXPECT_EQ(Manager->GetNumFreeBullets(), 2048);
	FBulletInstance* Bullet = Fire(MakeBullet(), FVector::ZeroVector, FVector::ForwardVector);
	// The pool has 2048 records, and the first one handed out is the one at index 2047.
	EXPECT_EQ(Bullet, &Manager->GetBulletPool()[2047]);
	EXPECT_EQ(Manager->GetNumFreeBullets(), 2047);
	EXPECT_EQ(Manager->GetActiveBullets().Num(), 1);
}

TEST_F(FBulletPoolTest, AFullPoolRefusesUnlessAHeardPriorityBulletFindsALowerOne)
{
	UAkAudioEvent* Travel = NewObject<UAkAudioEvent>(GetTransientPackage(), TEXT("Travel_Loop"));
	FBulletSpawnData High = MakeBullet();
	High.Priority = 5;
	// Fired first, so it takes place 0 in the active list, with the victim at 1 and the 2046
	// fillers after them. The order matters for which bullet is replaced.
	Fire(High, FVector::ZeroVector, FVector::ForwardVector);
	FBulletSpawnData Victim = MakeBullet();
	Victim.Priority = 1;
	Victim.FiringEventId = 77;
	Victim.bExplodeOnDeath = true;
	Victim.DamageRadius = 200.f;
	Victim.ExplodeVfx = TEXT("Boom");
	Victim.FizzlePfx = TEXT("Fizzle");
	FBulletInstance::FBulletID VictimHandle;
	FBulletInstance* VictimRecord = Fire(Victim, FVector::ZeroVector, FVector::ForwardVector, &VictimHandle);
	FillPool(MakeBullet());
	ASSERT_EQ(Manager->GetActiveBullets().Num(), 2048);

	EXPECT_FALSE(Manager->SpawnBullet(MakeBullet(), FVector::ZeroVector, FRotator::ZeroRotator, FVector::ForwardVector).IsValid());
	EXPECT_FALSE(Manager->SpawnBullet(MakeBullet(), FVector::ZeroVector, FQuat::Identity).IsValid()) << "facing a rotation";
	FBulletSpawnData Priority = MakeBullet();
	Priority.Priority = 3;
	Priority.FiringEventId = 90;
	EXPECT_FALSE(Manager->SpawnBullet(Priority, FVector::ZeroVector, FRotator::ZeroRotator, FVector::ForwardVector).IsValid()) << "no travel sound";

	FKZWParticleEventStream* Stream = FKZWParticleEventStream::GetGlobal(World);
	const int32 OneshotsBefore = Stream->GetOneshots().Num();
	// The travel sound is the only change from the spawn refused just above, so it alone turns the
	// refusal into a replacement.
	Priority.TravelStartSfx = Travel;
	const FBulletInstance::FBulletID Replaced = Manager->SpawnBullet(Priority, FVector::ZeroVector, FRotator::ZeroRotator, FVector::ForwardVector);
	ASSERT_TRUE(Replaced.IsValid());
	// The bullet of priority 5 is passed over and the first one below 3 is taken. That is the
	// victim with priority 1, although the fillers behind it have the lower priority 0.
	EXPECT_EQ(Replaced.Get(), VictimRecord);
	EXPECT_EQ(Manager->GetActiveBullets()[1].Get(), VictimRecord) << "the victim keeps its place";
	EXPECT_EQ(Manager->GetActiveBullets().Num(), 2048);
	// The record now carries firing event 90 instead of 77, so the old handle no longer matches it
	// although the record is alive.
	EXPECT_FALSE(VictimHandle.IsValid());
	EXPECT_TRUE(VictimRecord->IsAlive());
	EXPECT_FALSE(VictimRecord->IsDying());
	EXPECT_EQ(Stream->GetOneshots().Num(), OneshotsBefore) << "a forced kill neither explodes nor fizzles";
}

TEST_F(FBulletPoolTest, ASpawnFacingARotationStartsAsOneGivenItsRotatorAndForwardAxis)
{
	const FQuat Rotation = FRotator(-20.f, 135.f, 10.f).Quaternion();
	const FVector Location(10.f, 20.f, 30.f);
	FBulletInstance* Facing = Manager->SpawnBullet(MakeBullet(), Location, Rotation).Get();
	FBulletInstance* Given = Manager->SpawnBullet(MakeBullet(), Location, Rotation.Rotator(), Rotation.GetForwardVector()).Get();
	ASSERT_TRUE(Facing && Given);
	EXPECT_NE(Facing, Given);
	// These comparisons are exact, so the overload taking a quaternion has to arrive at the very
	// values that the rotator and forward vector give.
	EXPECT_EQ(Facing->SpawnRotation, Given->SpawnRotation);
	EXPECT_EQ(Facing->Direction, Given->Direction);
	EXPECT_EQ(Facing->Velocity, Given->Velocity);
	EXPECT_EQ(Facing->Position, Given->Position);
	EXPECT_EQ(Manager->GetActiveBullets().Num(), 2);
}

TEST_F(FBulletPoolTest, HandlesFollowTheFiringEventOfTheirRecord)
{
	FBulletSpawnData First = MakeBullet();
	First.FiringEventId = 5;
	FBulletInstance::FBulletID Handle;
	FBulletInstance* Record = Fire(First, FVector::ZeroVector, FVector::ForwardVector, &Handle);
	Manager->ExpireBullet(FSpawnerBulletInstance(Handle), true);
	// Fifteen steps are 0.25 s, enough for the bullet to shrink out and return its record.
	Step(15);
	ASSERT_FALSE(Record->IsAlive());
	ASSERT_EQ(Manager->GetNumFreeBullets(), 2048);
	EXPECT_TRUE(Handle.IsValid()) << "a dead record not yet reused keeps its handles";
	EXPECT_EQ(Handle.Get(), Record);

	// A later bullet of the same firing event in the same record answers the old handle.
	FBulletInstance::FBulletID Second;
	FBulletInstance* Reused = Fire(First, FVector::ZeroVector, FVector::ForwardVector, &Second);
	// With no record free, the next spawn must replace a bullet. The reused one is first in the
	// active list and has priority 0, below the 2 asked for.
	FillPool(MakeBullet());
	FBulletSpawnData SameEvent = MakeBullet();
	SameEvent.Priority = 2;
	SameEvent.FiringEventId = 5;
	SameEvent.TravelStartSfx = NewObject<UAkAudioEvent>(GetTransientPackage(), TEXT("Travel_Same"));
	const FBulletInstance::FBulletID Third = Manager->SpawnBullet(SameEvent, FVector::ZeroVector, FRotator::ZeroRotator, FVector::ForwardVector);
	ASSERT_EQ(Third.Get(), Reused);
	// Both bullets carry firing event 5, so the handle given out for the replaced bullet now reads
	// the new one, as its priority of 2 shows.
	EXPECT_TRUE(Second.IsValid());
	EXPECT_EQ(Second.Get()->SpawnData.Priority, 2);
}

TEST_F(FBulletPoolTest, ExpiryPicksBulletsByMaskInstigatorAndOwner)
{
	AActor* Alice = World->SpawnActor<ABulletTestWall>();
	AActor* Bob = World->SpawnActor<ABulletTestWall>();
	struct FCase
	{
		const char* Name;
		TFunction<void()> Expire;
		TArray<bool> Expected;
	};
	// Bullet 0 has damage target 1, the others 2. Mask 0x102 shares a bit with 2 but none with 1,
	// so it picks bullets 1 and 2. Bullet 1 belongs to Bob and the other two to Alice.
	const FCase Cases[] = {
		{"mask player", [&] { Manager->ExpireAllBulletsWithDamageMask(1, false); }, {true, false, false}},
		{"mask enemy", [&] { Manager->ExpireAllBulletsWithDamageMask(0x102, false); }, {false, true, true}},
		{"instigator", [&] { Manager->ExpireAllBulletsWithInstigator(Alice, false); }, {true, false, true}},
		{"owner", [&] { Manager->ExpireAllBulletsWithOwner(Bob, false); }, {false, true, false}},
	};
	for (const FCase& Case : Cases)
	{
		TArray<FBulletInstance*> Bullets;
		for (int32 Index = 0; Index < 3; ++Index)
		{
			FBulletSpawnData Data = MakeBullet();
			Data.DamageTarget = Index == 0 ? 1 : 2;
			Data.InstigatorActor = Index == 1 ? Bob : Alice;
			Data.Source = Index == 1 ? Bob : Alice;
			Data.MaxLifeTime = 5.f;
			Bullets.Add(Fire(Data, FVector::ZeroVector, FVector::ForwardVector));
		}
		Step(2);
		Case.Expire();
		for (int32 Index = 0; Index < 3; ++Index)
		{
			// Expiry shows in the record's lifetime: it starts at 5 s and is cut below 1 s for a
			// bullet that was picked.
			EXPECT_EQ(Bullets[Index]->SpawnData.MaxLifeTime < 1.f, Case.Expected[Index]) << Case.Name << " bullet " << Index;
		}
		Manager->ExpireAllBulletsWithDamageMask(255, true);
		Step(20);
	}
}

TEST_F(FBulletPoolTest, ABulletWithoutFluidDataPushesNoFluidInARecordThatLastPushedSome)
{
	// Held by reference, so the checks below see later pushes and also the Clear.
	const TRecordedCalls<FFluidImpulse>& Impulses = UFluidImpulseRecorder::Get(World)->GetImpulses();
	FBulletSpawnData Dry = MakeBullet();
	Dry.FluidData = nullptr;
	FBulletInstance::FBulletID WetHandle;
	FBulletInstance* WetRecord = Fire(MakeBullet(), FVector::ZeroVector, FVector::ForwardVector, &WetHandle);
	// The other 2047 bullets are dry, so every push recorded at first comes from the wet one.
	FillPool(Dry);
	Step(4);
	ASSERT_FALSE(Impulses.IsEmpty()) << "the bullet with fluid data pushes";

	// The wet bullet's record is then the only free one, so the next bullet takes it.
	Manager->ExpireBullet(FSpawnerBulletInstance(WetHandle), true);
	Step(15);
	ASSERT_FALSE(WetRecord->IsAlive());
	ASSERT_EQ(Manager->GetNumFreeBullets(), 1);
	ASSERT_EQ(Fire(Dry, FVector::ZeroVector, FVector::ForwardVector), WetRecord);
	// Drops the wet bullet's pushes; whatever is recorded from here on would come from fluid state
	// left in the reused record.
	UFluidImpulseRecorder::Get(World)->Clear();
	Step(10);
	EXPECT_TRUE(Impulses.IsEmpty());
}

TEST_F(FBulletPoolTest, ABulletPushesFluidOnceItMovedTheMinimumDistanceSinceItsLastPush)
{
	// 1000 units a second at 60 frames a second: 16.7 units a frame.
	struct FCase
	{
		const TCHAR* Minimum;
		int32 Pushes;
	};
	// Twelve steps hold 11 moves, as a bullet stays put in its spawn frame. A minimum of 0 also
	// pushes in that frame, giving 12. A minimum of 30 needs two moves (33.3 units), so 11 / 2
	// gives 5 pushes; 40 needs three (50 units), so 11 / 3 gives 3.
	const FCase Cases[] = {{TEXT("0"), 12}, {TEXT("30"), 5}, {TEXT("40"), 3}, {TEXT("100000"), 0}};
	UFluidImpulseRecorder* Recorder = UFluidImpulseRecorder::Get(World);
	for (const FCase& Case : Cases)
	{
		SetConsoleValue(TEXT("Corvain.Weapons.FluidMinimumDistance"), Case.Minimum);
		Recorder->Clear();
		FBulletInstance* Bullet = Fire(MakeBullet(), FVector::ZeroVector, FVector::ForwardVector);
		Step(12);
		EXPECT_EQ(Recorder->GetImpulses().Num(), Case.Pushes) << TCHAR_TO_UTF8(Case.Minimum);
		// The bullet has to be gone before the next case, or its pushes would be counted there
		// too.
		Bullet->MarkToExpire(true);
		Step(20);
	}
}

TEST_F(FBulletPoolTest, AnExpiredBulletWithoutExplosionShrinksOutAndEnds)
{
	FBulletSpawnData Data = MakeBullet();
	// This flag makes a bullet explode when its own lifetime runs out, yet expiring it by handle
	// with true must leave the one-shot list empty.
	Data.bExplodeOnExpire = true;
	Data.DamageRadius = 200.f;
	Data.ExplodeVfx = TEXT("Boom");
	FBulletInstance::FBulletID Handle;
	FBulletInstance* Bullet = Fire(Data, FVector::ZeroVector, FVector::ForwardVector, &Handle);
	Step(2);
	Manager->ExpireBullet(FSpawnerBulletInstance(Handle), true);
	Step(4);
	EXPECT_FALSE(Bullet->IsDying()) << "shrinking out for 0.15 s";
	// Together with the four steps before, this makes 0.2 s since the expiry, past the 0.15 s
	// shrink-out.
	Step(8);
	EXPECT_FALSE(Bullet->IsAlive());
	EXPECT_EQ(Bullet->KillReason, static_cast<uint8>(EBulletKillReason::Expire));
	EXPECT_EQ(FKZWParticleEventStream::GetGlobal(World)->GetOneshots().Num(), 0);
}

TEST_F(FBulletPoolTest, AnActorSpawnedWithTheBulletReadsItsDescriptionAtOnce)
{
	static bool bRead = false;
	static FBulletSpawnData Read;
	static ABulletManager* ReadFrom = nullptr;
	// The override captures nothing and reaches the test through statics. They outlive a run, so
	// they are set afresh each time.
	bRead = false;
	ReadFrom = Manager;
	ABulletTestReceiver::StaticClass()->SetScriptOverride(TEXT("SetBulletInstance"), [](UObject*, void* Parms) {
		// Runs while the bullet is still being spawned, so the record must already hold its
		// description by then.
		bRead = ReadFrom->GetBulletParams(*static_cast<FSpawnerBulletInstance*>(Parms), Read);
	});
	FBulletSpawnData Data = MakeBullet(777.f);
	Data.BulletActor = ABulletTestReceiver::StaticClass();
	Data.FiringEventId = 31;
	FBulletInstance* Bullet = Fire(Data, FVector(5.f, 0.f, 0.f), FVector::ForwardVector);
	// The override sits on the class, not on one actor, and would otherwise act on receivers
	// spawned by later tests.
	ABulletTestReceiver::StaticClass()->SetScriptOverride(TEXT("SetBulletInstance"), nullptr);
	ASSERT_TRUE(Bullet->BulletActor.IsValid());
	EXPECT_TRUE(bRead);
	EXPECT_EQ(Read.Speed, 777.f);
	EXPECT_EQ(Read.FiringEventId, 31);
	EXPECT_EQ(Bullet->BulletActor->GetActorLocation(), FVector(5.f, 0.f, 0.f));
}
