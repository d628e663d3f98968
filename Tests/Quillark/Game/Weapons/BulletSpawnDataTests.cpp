/*
 * Passes a bullet description through a held gun's SetupBulletSpawnData and compares the result
 * with values worked out by hand. The fixture provides the gun and its owner; a test then sets
 * upgrades on the gun, adds parts to it or gives the owner meta modifiers before making the call.
 * The call changes the bullet in place, so a fresh one is built where leftovers would spoil the
 * numbers. Fire rate and cooldown are asked of the gun directly. The owner's damage factor and the
 * gun's base fire rate are read at run time, not assumed to be 1.
 */
#include "Game/Bullets/BulletSpawnData.h"
#include "Game/Components/LockOnComponent.h"
#include "Game/Components/LockOnTargetComponent.h"
#include "Game/Components/MetaModifierComponent.h"
#include "Game/Components/MetaModifierConnectionComponent.h"
#include "Game/Player/PlayerCharacter.h"
#include "Game/Weapons/SpawnArg.h"
#include "WeaponTestTypes.h"
#include "WeaponWorldTest.h"

namespace
{
	class FBulletSpawnDataTest : public FWeaponWorldTest
	{
	protected:
		// A failed ASSERT in SetUp makes GoogleTest skip the test body, so the tests can use Gun
		// and Owner without checking them again.
		virtual void SetUp() override
		{
			FWeaponWorldTest::SetUp();
			Gun = SpawnHeldGun();
			ASSERT_NE(Gun, nullptr);
			Owner = HostCharacter();
			ASSERT_NE(Owner, nullptr);
		}

		// The tests fill in the modifier's fields after it has been added here, so the gun has to
		// read them at the moment it is asked, not when the modifier joins the owner.
		UMetaModifierComponent* AddMod()
		{
			UMetaModifierComponent* Mod = NewObject<UMetaModifierComponent>(Owner);
			Mod->CodeName = TEXT("TestModifier");
			Mod->RegisterComponent();
			Owner->GetMetaModifierConnection()->AddMetaModifier(Mod);
			return Mod;
		}

		// The part's damage factor multiplies with those of the other parts on the gun: 1.5 and 2
		// give 3.
		UTestGunPart* AddPart(float Factor)
		{
			UTestGunPart* Part = NewObject<UTestGunPart>(Gun);
			Part->DamageFactor = Factor;
			Part->RegisterComponent();
			return Part;
		}

		// A bullet as a barrel describes it before the weapon has its say.
		static FBulletSpawnData MakeBullet()
		{
			FBulletSpawnData Bullet;
			Bullet.Speed = 100.f;
			Bullet.MaxSpeed = 200.f;
			Bullet.CollisionRadius = 10.f;
			Bullet.Piercing = 1;
			Bullet.Bounce = 1;
			Bullet.DamageRadius = 5.f;
			FBulletDamage& Entry = Bullet.Damage.AddDefaulted_GetRef();
			// No damage amount is set here, because a typed entry gets its amount from its damage
			// type during setup; for this type the tests expect 40.
			Entry.DamageType = UTestDamageType::StaticClass();
			return Bullet;
		}

		// GoogleTest builds a new fixture object for each test and SetUp spawns a new gun, so
		// upgrades and parts don't carry over from one test to the next.
		ARecordingGun* Gun = nullptr;
		APlayerCharacter* Owner = nullptr;
	};
}

TEST_F(FBulletSpawnDataTest, UpgradesApplyWithTheirFloorsAsAHandComputedTable)
{
	const float OwnerFactor = Owner->GetDamageMultiplier(Gun);
	// One line of the table: Upgrade edits a default set of upgrades, Check looks at the bullet
	// that comes out, and What names the row in a failure message.
	struct FRow
	{
		const TCHAR* What;
		TFunction<void(FGunUpgrades&)> Upgrade;
		TFunction<void(const FBulletSpawnData&)> Check;
	};
	const FRow Rows[] = {
		{TEXT("no upgrade changes nothing but the damage refresh"), [](FGunUpgrades&) {},
			[&](const FBulletSpawnData& B) {
				EXPECT_FLOAT_EQ(B.Speed, 100.f);
				EXPECT_FLOAT_EQ(B.CollisionRadius, 10.f);
				EXPECT_EQ(B.Piercing, 1);
				EXPECT_FLOAT_EQ(B.Damage[0].Damage, 40.f);
				EXPECT_FLOAT_EQ(B.DamageMultiplier, OwnerFactor);
				EXPECT_EQ(B.Priority, 1);
			}},
		{TEXT("speed ×2 +10, size ×0.5 +1"),
			[](FGunUpgrades& U) {
				// The factor applies before the delta: 100 * 2 + 10 = 210 for speed and 10 * 0.5 +
				// 1 = 6 for the radius. The mesh scale takes the same size change from a start of
				// 1, giving 1.5.
				U.BulletSpeedModifier = 2.f;
				U.BulletSpeedDelta = 10.f;
				U.BulletSizeModifier = 0.5f;
				U.BulletSizeDelta = 1.f;
			},
			[](const FBulletSpawnData& B) {
				EXPECT_FLOAT_EQ(B.Speed, 210.f);
				EXPECT_FLOAT_EQ(B.CollisionRadius, 6.f);
				EXPECT_EQ(B.MeshScale, FVector(1.5f));
			}},
		{TEXT("speed and size have floors"),
			[](FGunUpgrades& U) {
				// Unfloored, these would give a speed of -5, a maximum speed of -5 and a radius of
				// -1. Speed and radius stop at tiny positive values, while the maximum speed may
				// reach exactly 0.
				U.BulletSpeedModifier = 0.f;
				U.BulletSpeedDelta = -5.f;
				U.BulletMaxSpeedModifier = 0.f;
				U.BulletMaxSpeedDelta = -5.f;
				U.BulletSizeModifier = 0.f;
				U.BulletSizeDelta = -1.f;
			},
			[](const FBulletSpawnData& B) {
				EXPECT_FLOAT_EQ(B.Speed, 1e-8f);
				EXPECT_FLOAT_EQ(B.MaxSpeed, 0.f);
				EXPECT_FLOAT_EQ(B.CollisionRadius, 1e-4f);
			}},
		{TEXT("piercing, bounce, radius and damage never go negative"),
			[](FGunUpgrades& U) {
				// Added to the bullet's own values these would be 1 - 3 = -2, 1 - 2 = -1, 5 - 10 =
				// -5 and 40 - 100 = -60, and all four must come out as 0.
				U.Piercing = -3;
				U.Bounce = -2;
				U.DamageRadius = -10.f;
				U.DamageDelta = -100.f;
			},
			[](const FBulletSpawnData& B) {
				EXPECT_EQ(B.Piercing, 0);
				EXPECT_EQ(B.Bounce, 0);
				EXPECT_FLOAT_EQ(B.DamageRadius, 0.f);
				EXPECT_FLOAT_EQ(B.Damage[0].Damage, 0.f);
			}},
		{TEXT("a damage delta adds to every entry, the upgrade's list included"),
			[](FGunUpgrades& U) {
				U.DamageDelta = 5.f;
				FBulletDamage& Extra = U.DamageList.AddDefaulted_GetRef();
				// This entry has no damage type, so its own 3 stands and the delta makes it 8. The
				// bullet's typed entry goes from 40 to 45.
				Extra.Damage = 3.f;
			},
			[](const FBulletSpawnData& B) {
				// The ASSERT returns from this lambda alone: it guards the read of the second
				// entry, and the later rows still run.
				ASSERT_EQ(B.Damage.Num(), 2);
				EXPECT_FLOAT_EQ(B.Damage[0].Damage, 45.f);
				EXPECT_FLOAT_EQ(B.Damage[1].Damage, 8.f);
			}},
		{TEXT("the damage modifier scales the multiplier"), [](FGunUpgrades& U) { U.DamageModifier = 2.f; },
			[&](const FBulletSpawnData& B) { EXPECT_FLOAT_EQ(B.DamageMultiplier, 2.f * OwnerFactor); }},
	};
	for (const FRow& Row : Rows)
	{
		SCOPED_TRACE(Row.What);
		// Starting from default upgrades keeps one row's changes out of the next.
		Gun->ActiveUpgrades = FGunUpgrades();
		Row.Upgrade(Gun->ActiveUpgrades);
		FBulletSpawnData Bullet = MakeBullet();
		Gun->SetupBulletSpawnData(Bullet);
		Row.Check(Bullet);
	}
}

TEST_F(FBulletSpawnDataTest, TheMultiplierIsComponentsTimesOwnerTimesTheDamageModifier)
{
	// The expected product is 1.5 * 2 * 3 = 9 times the owner's own factor.
	AddPart(1.5f);
	AddPart(2.f);
	Gun->ActiveUpgrades.DamageModifier = 3.f;
	FBulletSpawnData Bullet = MakeBullet();
	Bullet.DamageMultiplier = 1.f;
	Gun->SetupBulletSpawnData(Bullet);
	EXPECT_FLOAT_EQ(Bullet.DamageMultiplier, 1.5f * 2.f * Owner->GetDamageMultiplier(Gun) * 3.f);

	// The parts are still on the gun, but a modifier of 0 brings the whole product to 0, which is
	// then raised to the floor.
	Gun->ActiveUpgrades.DamageModifier = 0.f;
	Bullet = MakeBullet();
	Gun->SetupBulletSpawnData(Bullet);
	EXPECT_FLOAT_EQ(Bullet.DamageMultiplier, 1e-8f) << "never zero";
}

TEST_F(FBulletSpawnDataTest, DamageTypeMultipliersAddTheirExcessAndTheLastExplodingModifierWins)
{
	UMetaModifierComponent* First = AddMod();
	First->BulletDamageTypeMultiplierClass = UTestDamageType::StaticClass();
	First->BulletDamageTypeMultiplier = 1.5f;
	UMetaModifierComponent* Second = AddMod();
	Second->BulletDamageTypeMultiplierClass = UTestDamageType::StaticClass();
	Second->BulletDamageTypeMultiplier = 2.f;
	// Counted like the others, a multiplier of 0 would add 0 - 1 and bring the total down from 2.5
	// to 1.5.
	UMetaModifierComponent* Zero = AddMod();
	Zero->BulletDamageTypeMultiplierClass = UTestDamageType::StaticClass();
	Zero->BulletDamageTypeMultiplier = 0.f;
	// Both modifiers ask for an explosion with a different radius, so the result shows which one
	// was kept: the 200 of the later one, not the larger sum of 300.
	First->BulletsExplodeUponDeath = true;
	First->BulletsExplodeUponDeathRadius = 100.f;
	Second->BulletsExplodeUponDeath = true;
	Second->BulletsExplodeUponDeathRadius = 200.f;
	Second->BulletsExplodeUponDeathDamageMultiplier = 0.5f;

	FBulletSpawnData Bullet = MakeBullet();
	// Each returned reference is written before the next entry is added, since growing the array
	// can move its entries and leave older references dangling.
	FBulletDamage& Sub = Bullet.Damage.AddDefaulted_GetRef();
	Sub.DamageType = UTestSubDamageType::StaticClass();
	FBulletDamage& Other = Bullet.Damage.AddDefaulted_GetRef();
	Other.DamageType = UTestOtherDamageType::StaticClass();
	// Read from the class defaults, because setup gives a typed entry its type's damage and no
	// modifier names this type.
	const float OtherBase = GetDefault<UTestOtherDamageType>()->Damage;
	FBulletDamage& Untyped = Bullet.Damage.AddDefaulted_GetRef();
	Untyped.Damage = 7.f;
	Gun->SetupBulletSpawnData(Bullet);

	ASSERT_EQ(Bullet.Damage.Num(), 4);
	EXPECT_FLOAT_EQ(Bullet.Damage[0].Damage, 40.f * 2.5f) << "1 + (1.5 - 1) + (2 - 1); a multiplier of 0 is absent";
	EXPECT_FLOAT_EQ(Bullet.Damage[1].Damage, 40.f * 2.5f) << "a subclass of the named type";
	EXPECT_FLOAT_EQ(Bullet.Damage[2].Damage, OtherBase);
	EXPECT_FLOAT_EQ(Bullet.Damage[3].Damage, 7.f);
	EXPECT_TRUE(Bullet.bExplodeOnDeath);
	EXPECT_FLOAT_EQ(Bullet.ExplosionDamageRadius, 200.f);
	EXPECT_FLOAT_EQ(Bullet.ExplodeDamageMultiplier, 0.5f);
	EXPECT_EQ(Bullet.Priority, 1);
}

TEST_F(FBulletSpawnDataTest, FireRateAndCooldownIgnoreModifiersBelowTheThreshold)
{
	const float BaseRate = Gun->GetFireRateModifier();
	UMetaModifierComponent* Faster = AddMod();
	Faster->WeaponFireRateMultiplier = 2.f;
	UMetaModifierComponent* Tiny = AddMod();
	// Small enough to count as not set. Taken at face value it would cut the fire rate to almost
	// nothing and shift the cooldown slightly.
	Tiny->WeaponFireRateMultiplier = 0.00005f;
	Tiny->WeaponCooldownAdditive = 0.00005f;
	UMetaModifierComponent* Slower = AddMod();
	Slower->WeaponCooldownAdditive = 0.5f;
	UMetaModifierComponent* Tagged = AddMod();
	Tagged->WeaponCooldownAdditive = 10.f;
	// A modifier with a tag applies only to a gun carrying that tag, so its 10 stays out of the
	// sums until the tag is added below.
	Tagged->WeaponCooldownTag = TEXT("Shotgun");

	EXPECT_FLOAT_EQ(Gun->GetFireRateModifier(), BaseRate * 2.f);
	EXPECT_FLOAT_EQ(Gun->ModifyCooldown(1.f), 1.5f);
	// -5 + 0.5 is still negative, and a cooldown stops at 0.
	EXPECT_FLOAT_EQ(Gun->ModifyCooldown(-5.f), 0.f);
	Gun->Tags.Add(TEXT("Shotgun"));
	// Now both additions count: 1 + 0.5 + 10 = 11.5.
	EXPECT_FLOAT_EQ(Gun->ModifyCooldown(1.f), 11.5f);

	Gun->ActiveUpgrades.FireRateModifier = 0.f;
	Gun->ActiveUpgrades.FireRateDelta = -1.f;
	EXPECT_FLOAT_EQ(Gun->GetFireRateModifier(), 1e-8f * 2.f) << "floored before the modifiers";
}

TEST_F(FBulletSpawnDataTest, ALockedOnOwnerMarksTheBullet)
{
	ULockOnComponent* LockOn = Owner->FindComponentByClass<ULockOnComponent>();
	ASSERT_NE(LockOn, nullptr);
	// The same bullet goes through setup twice, first without a lock and then with one, so the
	// lock is the only thing that changes between the two checks.
	FBulletSpawnData Bullet = MakeBullet();
	Gun->SetupBulletSpawnData(Bullet);
	EXPECT_FALSE(Bullet.bIsLockedOn);
	AActor* Target = Owner->GetWorld()->SpawnActor<AActor>();
	ULockOnTargetComponent* Lockable = NewObject<ULockOnTargetComponent>(Target, TEXT("Lockable"));
	Lockable->RegisterComponent();
	// Both the change and the resulting state are asserted first, so a failed lock isn't mistaken
	// for a bullet that was not marked.
	ASSERT_TRUE(LockOn->ChangeLockOnTo(Lockable, false));
	ASSERT_TRUE(LockOn->IsLockedOnToTarget());
	Gun->SetupBulletSpawnData(Bullet);
	EXPECT_TRUE(Bullet.bIsLockedOn);
}
