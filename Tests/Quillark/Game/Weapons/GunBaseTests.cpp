/*
 * Checks firing ids, owner handling and bullet data of the base gun class through recording guns
 * spawned in a test world. Firing ids come from a static counter shared by every gun, so the
 * fixture saves it before a test and puts it back afterwards. The owner passed to SpawnGun, or set
 * later, decides whether a gun is hidden, which character it caches and who is named as instigator
 * of its shots.
 */
#include "Game/Bullets/BulletSpawnData.h"
#include "Game/Bullets/BeamSpawnParameters.h"
#include "Game/Player/PlayerCharacter.h"
#include "WeaponTestTypes.h"
#include "WeaponWorldTest.h"

namespace
{
	class FGunBaseTest : public FWeaponWorldTest
	{
	protected:
		virtual void SetUp() override
		{
			FWeaponWorldTest::SetUp();
			SavedGlobalId = AGunBase::GlobalFiringEventId;
		}
		virtual void TearDown() override
		{
			// Restored while the world still stands; being static, the counter would otherwise
			// carry a value such as 106 into the next test.
			AGunBase::GlobalFiringEventId = SavedGlobalId;
			FWeaponWorldTest::TearDown();
		}
		int32 SavedGlobalId = 0;
	};
}

TEST_F(FGunBaseTest, TheFiringEventIdWrapsFromTheLargestIdToOneAndNeverNamesNoShot)
{
	ARecordingGun* Gun = SpawnGun();
	// One below the limit, so the first id is the largest int32 and the second has to wrap. It
	// wraps to 1, skipping 0 and the negative values.
	AGunBase::GlobalFiringEventId = MAX_int32 - 1;
	Gun->AssignFiringEventId();
	EXPECT_EQ(Gun->GetFiringEventId(), MAX_int32);
	Gun->AssignFiringEventId();
	EXPECT_EQ(Gun->GetFiringEventId(), 1);
	Gun->AssignFiringEventId();
	EXPECT_EQ(Gun->GetFiringEventId(), 2);
}

TEST_F(FGunBaseTest, TwoGunsFiringInTurnGetDistinctRisingIdsFromOneCounter)
{
	ARecordingGun* First = SpawnGun();
	ARecordingGun* Second = SpawnGun();
	AGunBase::GlobalFiringEventId = 100;
	TArray<int32> Ids;
	for (int32 Shot = 0; Shot < 3; ++Shot)
	{
		First->AssignFiringEventId();
		Ids.Add(First->GetFiringEventId());
		Second->AssignFiringEventId();
		Ids.Add(Second->GetFiringEventId());
	}
	EXPECT_EQ(Ids, (TArray<int32>{101, 102, 103, 104, 105, 106}));
}

TEST_F(FGunBaseTest, AGunWithoutACharacterOwnerIsHiddenAtBeginPlay)
{
	ARecordingGun* Unowned = SpawnGun();
	// A gun is an actor but no character, so having an owner is not enough to stay visible.
	ARecordingGun* OwnedByGun = SpawnGun(Unowned);
	ARecordingGun* OwnedByCharacter = SpawnGun(HostCharacter());
	EXPECT_TRUE(Unowned->IsHidden());
	EXPECT_TRUE(OwnedByGun->IsHidden());
	EXPECT_FALSE(OwnedByCharacter->IsHidden());
}

TEST_F(FGunBaseTest, ClearingTheOwnerKeepsTheCachedCharacterAndANonCharacterOwnerClearsIt)
{
	ARecordingGun* Gun = SpawnGun(HostCharacter());
	EXPECT_EQ(Gun->CachedOwnerCharacter, HostCharacter());
	Gun->SetOwner(nullptr);
	EXPECT_EQ(Gun->GetOwner(), nullptr);
	EXPECT_EQ(Gun->CachedOwnerCharacter, HostCharacter());
	// Unlike the null owner above, a real owner of another kind replaces the cached character with
	// null.
	Gun->SetOwner(SpawnGun());
	EXPECT_EQ(Gun->CachedOwnerCharacter, nullptr);
}

TEST_F(FGunBaseTest, TheOwnersDestructionDestroysTheGunOnTheAuthority)
{
	ARecordingGun* Holder = SpawnGun();
	ARecordingGun* Gun = SpawnGun(Holder);
	Holder->Destroy();
	EXPECT_FALSE(IsValid(Gun));
}

TEST_F(FGunBaseTest, DamageEntriesTakeTheirTypesDefaultsScaledByTheirMultiplier)
{
	ARecordingGun* Gun = SpawnGun(HostCharacter());
	Gun->FiringEventId = 77;
	FBulletSpawnData Data;
	FBulletDamage& Typed = Data.Damage.AddDefaulted_GetRef();
	Typed.DamageType = UTestDamageType::StaticClass();
	Typed.DamageMultiplier = 0.5f;
	// Both 999 values must be overwritten by the damage type's own. Its damage of 40, seen
	// unscaled in the beam below, times 0.5 gives 20. The entry without a type keeps its 7.
	Typed.Damage = 999.f;
	Typed.Impulse = 999.f;
	FBulletDamage& Untyped = Data.Damage.AddDefaulted_GetRef();
	Untyped.Damage = 7.f;
	// The qualified name bypasses virtual dispatch, so the base version runs whatever the
	// recording gun overrides.
	Gun->AGunBase::SetupBulletSpawnData(Data);

	EXPECT_FLOAT_EQ(Data.Damage[0].Damage, 20.f);
	EXPECT_FLOAT_EQ(Data.Damage[0].Impulse, 500.f);
	EXPECT_FLOAT_EQ(Data.Damage[0].DamageDuration, 1.f);
	EXPECT_EQ(Data.Damage[0].MaxDoTStacks, 3);
	EXPECT_FLOAT_EQ(Data.Damage[1].Damage, 7.f);
	EXPECT_EQ(Data.Source.Get(), Gun);
	EXPECT_EQ(Data.SourceClass, ARecordingGun::StaticClass());
	EXPECT_EQ(Data.InstigatorActor.Get(), HostCharacter());
	EXPECT_EQ(Data.Instigator.Get(), HostCharacter()->GetController());
	EXPECT_EQ(Data.FiringEventId, 77);

	FBeamSpawnParameters Beam;
	Beam.Damage.AddDefaulted_GetRef().DamageType = UTestDamageType::StaticClass();
	Gun->SetupBeamSpawnData(Beam);
	EXPECT_FLOAT_EQ(Beam.Damage[0].Damage, 40.f);
}

TEST_F(FGunBaseTest, WithoutACharacterTheOwnersInstigatorOrTheOwnerItselfInstigates)
{
	ARecordingGun* Holder = SpawnGun();
	ARecordingGun* Gun = SpawnGun(Holder);
	FBulletSpawnData Data;
	Gun->AGunBase::SetupBulletSpawnData(Data);
	EXPECT_EQ(Data.InstigatorActor.Get(), Holder);
	// The same gun and data are set up again: the holder's instigator now takes precedence over
	// the holder itself.
	Holder->SetInstigator(HostCharacter());
	Gun->AGunBase::SetupBulletSpawnData(Data);
	EXPECT_EQ(Data.InstigatorActor.Get(), HostCharacter());
}
