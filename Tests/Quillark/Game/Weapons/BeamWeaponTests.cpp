/*
 * Runs beam components and gun barrels in a test world and checks the beam instance, its
 * parameters and the events that follow. The fixture adds a beam manager and an event recorder to
 * the modular gun world, with one helper for a component and one for a barrel on a held gun.
 * Component tests move time with Step, while barrel tests mostly tick the barrel directly for
 * exact step sizes. Several checks sit before a step on purpose, since some changes act at once
 * and others wait for a tick or the next start.
 */
#include "GadgetTestTypes.h"
#include "EffectContainer.h"
#include "Game/Damage/CorvainDamageType.h"
#include "Game/Biomes/BiomeManager.h"
#include "Game/Bullets/BeamInstance.h"
#include "Game/Bullets/BeamManager.h"
#include "Game/Weapons/FiringBehaviors/RapidFire.h"
#include "ModularGunWorldTest.h"
#include "WeaponTestTypes.h"

#include <limits>

// The beam component and the beam barrel over the world's beam manager.
namespace
{
	class FBeamWeaponTest : public FModularGunWorldTest
	{
	protected:
		virtual void SetUp() override
		{
			FModularGunWorldTest::SetUp();
			Beams = World->SpawnActor<ABeamManager>();
			Recorder = NewObject<UBeamEventRecorder>();
			// The fixture is no UObject, so the garbage collector does not see its pointer;
			// rooting keeps the recorder alive until TearDown releases it.
			Recorder->AddToRoot();
		}
		virtual void TearDown() override
		{
			Recorder->RemoveFromRoot();
			FModularGunWorldTest::TearDown();
		}

		// A beam component of the test beam type on an actor of its own.
		UBeamComponent* SpawnBeamComponent()
		{
			AActor* Holder = World->SpawnActor<AActor>();
			UBeamComponent* Component = NewObject<UBeamComponent>(Holder, TEXT("Beam"));
			// Set before registration, as callers expect GetBeam to give a beam right after this
			// helper returns.
			Component->BeamType = UTestBeamType::StaticClass();
			Holder->SetRootComponent(Component);
			Component->RegisterComponent();
			Recorder->Watch(Component);
			return Component;
		}

		// Gives back the barrel and, through OutGun, the held gun that owns it. Destroying the gun
		// takes the barrel along, which lets a table test start each case afresh.
		UTestBeamBarrel* SpawnBeamGun(AModularTestGun*& OutGun)
		{
			OutGun = SpawnHeldModularGun();
			UTestBeamBarrel* Barrel = NewObject<UTestBeamBarrel>(OutGun, TEXT("BeamBarrel"));
			Barrel->BeamSettings.BeamType = EBeamType::DirectBeam;
			OutGun->AddInstanceComponent(Barrel);
			Barrel->RegisterComponent();
			return Barrel;
		}

		ABeamManager* Beams = nullptr;
		UBeamEventRecorder* Recorder = nullptr;
	};
}

TEST_F(FBeamWeaponTest, AComponentSwitchesItsBeamOnAndOffWithOneEventEach)
{
	UBeamComponent* Component = SpawnBeamComponent();
	UBeamInstance* Beam = Component->GetBeam();
	ASSERT_NE(Beam, nullptr);
	EXPECT_FALSE(Beam->IsActive());
	EXPECT_FLOAT_EQ(Component->BeamSettings.Damage[0].Damage, GetDefault<UCorvainDamageType>()->Damage) << "the damage type's defaults replace the entry's own";

	Component->StartFiring();
	Component->StartFiring();
	// Counted before any step: the start itself sends the event, and the second start adds none.
	EXPECT_EQ(Recorder->Activations, 1);
	Step();
	EXPECT_TRUE(Beam->IsActive());
	EXPECT_EQ(Beam->BeamParams.MaxDistance, 500.f);

	// Stopped and started again before a tick: the beam never goes off.
	Component->StopFiring();
	Component->StartFiring();
	Step();
	EXPECT_TRUE(Beam->IsActive());
	// The restart counts as a second activation, but a stop that is undone before the tick sends
	// no off event.
	EXPECT_EQ(Recorder->Activations, 2);
	EXPECT_EQ(Recorder->Deactivations, 0);

	Component->StopFiring();
	// Three ticks instead of one show that the off event is not repeated and that the component
	// ends up with its tick disabled.
	Step(3);
	EXPECT_FALSE(Beam->IsActive());
	EXPECT_EQ(Recorder->Deactivations, 1);
	EXPECT_FALSE(Component->IsComponentTickEnabled());
}

TEST_F(FBeamWeaponTest, ComponentSettersClampAndActWhenTheirPartSays)
{
	UBeamComponent* Component = SpawnBeamComponent();
	struct FCase
	{
		float Value;
		float Stored;
	};
	// NaN fails every ordered comparison, so it has its own row beside the negative value. 250 has
	// to stay last, because the beam started below takes its distance from it.
	const FCase Cases[] = {{-5.f, 0.f}, {std::numeric_limits<float>::quiet_NaN(), 0.f}, {250.f, 250.f}};
	for (const FCase& Case : Cases)
	{
		Component->SetMaxDistance(Case.Value);
		EXPECT_EQ(Component->BeamSettings.MaxDistance, Case.Stored) << Case.Value;
		Component->SetCollisionRadius(Case.Value);
		EXPECT_EQ(Component->BeamSettings.CollisionRadius, Case.Stored) << Case.Value;
	}
	Component->StartFiring();
	Step();
	UBeamInstance* Beam = Component->GetBeam();
	// The distance waits for the next start, the radius for the next tick, the multiplier acts at once.
	Component->SetMaxDistance(900.f);
	Component->SetCollisionRadius(30.f);
	Component->SetDamageMultiplier(2.f);
	EXPECT_EQ(Beam->BeamParams.MaxDistance, 250.f);
	EXPECT_EQ(Beam->BeamParams.DamageMultiplier, 2.f);
	Step();
	EXPECT_EQ(Beam->BeamParams.CollisionRadius, 30.f);
	Component->StopFiring();
	// Lets the beam really go off; a start before the next tick would keep it running instead of
	// starting it afresh.
	Step(2);
	Component->StartFiring();
	// No step comes before this check: the start itself hands the stored distance to the beam.
	EXPECT_EQ(Beam->BeamParams.MaxDistance, 900.f);
}

TEST_F(FBeamWeaponTest, NewSettingsWhileFiringReplaceTheBeamWhichTheNextTickSwitchesOn)
{
	UBeamComponent* Component = SpawnBeamComponent();
	Component->StartFiring();
	Step();
	FBeamSpawnParameters Settings = Component->BeamSettings;
	Settings.MaxDistance = 300.f;
	Component->SetBeamSettings(Settings);
	// Asked for again after the settings change, since a pointer taken earlier would not show the
	// new beam. The component still counts as firing although this beam is off.
	UBeamInstance* Replacement = Component->GetBeam();
	ASSERT_NE(Replacement, nullptr);
	EXPECT_FALSE(Replacement->IsActive());
	EXPECT_TRUE(Component->IsFiring());
	Component->StartFiring();
	EXPECT_EQ(Recorder->Activations, 1) << "still firing: the start does nothing";
	Step();
	EXPECT_TRUE(Component->GetBeam()->IsActive());
}

TEST_F(FBeamWeaponTest, ABootingBiomeHoldsTheBeamBackUntilItRuns)
{
	UBiomeManager* Biomes = UBiomeManager::Get(World);
	ASSERT_NE(Biomes, nullptr);
	Biomes->SetCurrentBiome(EBiome::Swamp);
	// Set before the component registers, so that registration meets a booting biome and makes no
	// beam.
	Biomes->SetCurrentBiomeState(EBiomeState::Booting);
	AActor* Holder = World->SpawnActor<AActor>();
	UBeamComponent* Component = NewObject<UBeamComponent>(Holder, TEXT("Beam"));
	FBeamSpawnParameters Settings;
	Settings.BeamType = EBeamType::DirectBeam;
	Component->BeamSettings = Settings;
	Holder->SetRootComponent(Component);
	Component->RegisterComponent();
	EXPECT_EQ(Component->GetBeam(), nullptr);
	Component->StartFiring();
	EXPECT_EQ(Recorder->Activations, 0);
	Biomes->SetCurrentBiomeState(EBiomeState::Running);
	// No step lies in between: the change to Running is enough for the beam to appear.
	EXPECT_NE(Component->GetBeam(), nullptr);
}

TEST_F(FBeamWeaponTest, TheMuzzleEffectFollowsOnlyWhenAClassIsSet)
{
	UBeamComponent* Plain = SpawnBeamComponent();
	Plain->StartFiring();
	Step();
	EXPECT_TRUE(Plain->GetBeam()->IsActive());
	EXPECT_EQ(Plain->MuzzleEffect, nullptr);

	UBeamComponent* Flashing = SpawnBeamComponent();
	Flashing->MuzzleFlashEffect = AEffectContainer::StaticClass();
	Flashing->StartFiring();
	Step();
	ASSERT_NE(Flashing->MuzzleEffect, nullptr);
	// Kept to show that the move below carries the same effect along and does not spawn a new one.
	AEffectContainerBase* Effect = Flashing->MuzzleEffect;
	Flashing->GetOwner()->SetActorLocation(FVector(0.f, 200.f, 0.f));
	Step();
	EXPECT_EQ(Flashing->MuzzleEffect, Effect);
	EXPECT_EQ(Effect->GetActorLocation(), FVector(0.f, 200.f, 0.f));
	Flashing->StopFiring();
	Step();
	EXPECT_EQ(Flashing->MuzzleEffect, nullptr);
}

TEST_F(FBeamWeaponTest, ABarrelBeamThinsOutByItsDisappearSpeed)
{
	struct FCase
	{
		float DisappearSpeed;
		TArray<float> Radii;
	};
	// 20 at 10 a second is 0 after one tick of 0.1 s; at 2 a second a fifth goes each tick.
	const FCase Cases[] = {{10.f, {0.f}}, {2.f, {16.f, 12.8f, 10.24f}}, {0.f, {20.f}}};
	for (const FCase& Case : Cases)
	{
		AModularTestGun* Gun = nullptr;
		UTestBeamBarrel* Barrel = SpawnBeamGun(Gun);
		Barrel->DisappearSpeed = Case.DisappearSpeed;
		// Changed after the barrel is registered and still taken up by the next start, since the
		// radii below count down from 20.
		Barrel->BeamSettings.CollisionRadius = 20.f;
		UBeamInstance* Beam = Barrel->Beam;
		ASSERT_NE(Beam, nullptr);
		Gun->bFiringRequested = true;
		Step(1, 0.1f);
		EXPECT_TRUE(Beam->IsActive());
		Gun->bFiringRequested = false;
		Gun->TestFiring->StopFiring();
		for (int32 Tick = 0; Tick < Case.Radii.Num(); ++Tick)
		{
			// Ticked directly, so exactly 0.1 s reaches the barrel. Each tick keeps 1 -
			// DisappearSpeed * 0.1 of the radius: at speed 2 that is 0.8, which takes 20 to 16,
			// then 12.8, then 10.24.
			Barrel->TickComponent(0.1f, LEVELTICK_All, nullptr);
			EXPECT_NEAR(Beam->BeamParams.CollisionRadius, Case.Radii[Tick], 1e-3f) << Case.DisappearSpeed << " tick " << Tick;
		}
		// Only speed 2 still has some radius left, 10.24. Speed 10 has shrunk to 0, and speed 0
		// switches off at once with the radius left at 20.
		EXPECT_EQ(Beam->IsActive(), Case.DisappearSpeed == 2.f) << Case.DisappearSpeed;
		Gun->Destroy();
	}
}

TEST_F(FBeamWeaponTest, ABarrelBeamGrowsByTheSquareOfItsStep)
{
	AModularTestGun* Gun = nullptr;
	UTestBeamBarrel* Barrel = SpawnBeamGun(Gun);
	Barrel->ExtendSpeed = 100.f;
	Gun->bFiringRequested = true;
	Barrel->TickComponent(1.f / 60.f, LEVELTICK_All, nullptr);
	// One step is 100 / 60 = 1.6667, and its square is 2.7778.
	EXPECT_NEAR(Barrel->GetMaxDistance(), 2.7778f, 1e-3f);
	// Starts at 1 because one tick has already run. 60 ticks of 2.7778 make 166.67, so the tick
	// length must stay at 1/60 s for the numbers to hold.
	for (int32 Tick = 1; Tick < 60; ++Tick)
	{
		Barrel->TickComponent(1.f / 60.f, LEVELTICK_All, nullptr);
	}
	EXPECT_NEAR(Barrel->GetMaxDistance(), 166.67f, 0.05f);
	EXPECT_EQ(Barrel->Beam->BeamParams.MaxDistance, Barrel->GetMaxDistance());
	// Switched off, the length starts again from nothing.
	Gun->bFiringRequested = false;
	Gun->TestFiring->StopFiring();
	Barrel->TickComponent(1.f / 60.f, LEVELTICK_All, nullptr);
	EXPECT_EQ(Barrel->GetMaxDistance(), 0.f);
}

TEST_F(FBeamWeaponTest, AShotRefreshesTheBeamsDamageFromTheUpgrades)
{
	struct FCase
	{
		float Multiplier;
		float Delta;
		// Damage times multiplier, plus delta: 10 * 2 + 0 = 20. The delta itself is not
		// multiplied, as the row with multiplier 0 and delta 3 still keeps the 3.
		float Expected;
	};
	// Damage 10: a delta adds to it, a multiplier of 0 leaves 1e-8 of it.
	const FCase Cases[] = {{1.f, 5.f, 15.f}, {2.f, 0.f, 20.f}, {0.f, 3.f, 3.f + 1e-7f}, {0.f, 0.f, 1e-7f}};
	for (const FCase& Case : Cases)
	{
		AModularTestGun* Gun = nullptr;
		UTestBeamBarrel* Barrel = SpawnBeamGun(Gun);
		FBulletDamage Entry;
		Entry.Damage = 10.f;
		Barrel->BeamSettings.Damage = {Entry};
		Barrel->BeamSettings.CollisionRadius = 4.f;
		FGunUpgrades Upgrade;
		Upgrade.DamageDelta = Case.Delta;
		// This and the negative piercing go past the lower limits: a radius of 4 scaled by 0 ends
		// at 0.0001 rather than 0, and a piercing of -3 ends at 0.
		Upgrade.BulletSizeModifier = 0.f;
		Upgrade.Piercing = -3;
		Gun->MulticastAddGunUpgrade_Implementation(Upgrade, -10.f, FText::GetEmpty(), EGunUpgradeType::Collected);
		// The added upgrade has to be worked into the gun before the shot, which takes damage,
		// size and piercing from it.
		Gun->UpdateUpgrades(0.f);
		// Fired by hand, with no tick before the checks, so the shot itself has to bring the
		// existing beam's parameters up to date.
		Barrel->FireBullets(FVector::ZeroVector, FRotator::ZeroRotator, FVector::ForwardVector, Case.Multiplier, false);
		const FBeamSpawnParameters& Params = Barrel->Beam->BeamParams;
		ASSERT_EQ(Params.Damage.Num(), 1);
		EXPECT_NEAR(Params.Damage[0].Damage, Case.Expected, 1e-6f) << Case.Multiplier << " " << Case.Delta;
		EXPECT_FLOAT_EQ(Params.CollisionRadius, 0.0001f);
		EXPECT_EQ(Params.Piercing, 0);
		EXPECT_EQ(Params.FiringEventId, Gun->GetFiringEventId());
		EXPECT_EQ(Params.Source.Get(), Gun);
		EXPECT_EQ(Params.InstigatorActor.Get(), HostCharacter());
		Gun->Destroy();
	}
}
