/*
 * Checks what makes grenades and mines explode, and the sounds, effects, radii and damage that go
 * with them. Explosives are spawned in mid-air with physics off, and impacts are mostly fed
 * straight to OnImpact, so results can be read without waiting for a real collision. Whether
 * something exploded is seen from its actor no longer being valid. Settings that count from begin
 * play have to be made before spawning is finished; the others can be changed on a live actor.
 * Timed checks advance the world at 60 steps a second.
 */
#include "AkAudioEvent.h"
#include "AkAudioRecorder.h"
#include "Components/SphereComponent.h"
#include "EffectContainer.h"
#include "EngineUtils.h"
#include "GadgetTestTypes.h"
#include "Game/Enemies/EnemyBase.h"
#include "Game/Enemies/RadiusIndicatorComponent.h"
#include "Game/Player/PlayerCharacter.h"
#include "Particles/ParticleSystemComponent.h"
#include "WeaponTestTypes.h"
#include "WeaponWorldTest.h"

// Grenades and mines: what sets them off, what they count and play, and their damage.
namespace
{
	class FExplosiveTest : public FWeaponWorldTest
	{
	protected:
		ATestGrenade* SpawnGrenade()
		{
			ATestGrenade* Grenade = World->SpawnActor<ATestGrenade>(FVector(0.f, 0.f, 3000.f), FRotator::ZeroRotator);
			Grenade->Collision->SetSimulatePhysics(false);
			return Grenade;
		}

		// Spawns in two stages: Configure runs after the mine exists but before it begins play, so
		// a timer, class list or detector scale set there is in place when the mine starts. The
		// callback is used only during this call, so a temporary lambda is fine.
		ATestMine* SpawnMine(TFunctionRef<void(ATestMine*)> Configure)
		{
			FActorSpawnParameters Params;
			Params.bDeferConstruction = true;
			ATestMine* Mine = World->SpawnActor<ATestMine>(FVector(0.f, 0.f, 3000.f), FRotator::ZeroRotator, Params);
			Mine->Collision->SetSimulatePhysics(false);
			Configure(Mine);
			Mine->FinishSpawning(FTransform(FVector(0.f, 0.f, 3000.f)));
			return Mine;
		}

		// Calls the handler directly with an upward normal, as from a floor. Explosive must be a
		// test grenade or a test mine, since whatever isn't a grenade is treated as a mine.
		void Impact(AActor* Explosive, UPrimitiveComponent* Component, AActor* Other)
		{
			FHitResult Hit;
			Hit.ImpactNormal = FVector(0.f, 0.f, 1.f);
			if (ATestGrenade* Grenade = Cast<ATestGrenade>(Explosive))
			{
				Grenade->OnImpact(Component, Other, nullptr, FVector::ZeroVector, Hit);
			}
			else
			{
				Cast<ATestMine>(Explosive)->OnImpact(Component, Other, nullptr, FVector::ZeroVector, Hit);
			}
		}

		// Counts over all events recorded so far, so totals grow during a test and each sound
		// needs a name of its own.
		int32 CountPosted(const TCHAR* Name) const
		{
			int32 Count = 0;
			for (const FAkPostedEvent& Posted : UAkAudioRecorder::Get(World)->GetPostedEvents().ToArray())
			{
				Count += Posted.EventName == Name ? 1 : 0;
			}
			return Count;
		}
	};
}

TEST_F(FExplosiveTest, AGrenadeBouncesUpToItsLimitAndExplodesOnAnEnemyAtOnce)
{
	AActor* Photo = World->SpawnActor<AActor>();
	Photo->Tags.Add(TEXT("PhotoModeActor"));
	AActor* Floor = World->SpawnActor<AActor>();
	AEnemyBase* Enemy = World->SpawnActor<AEnemyBase>(FVector(0.f, 5000.f, 0.f), FRotator::ZeroRotator);
	ASSERT_NE(Enemy, nullptr);
	// Impacts are delivered in order. Bounces is compared only if the grenade survives, as an
	// exploded one can no longer be read.
	struct FCase
	{
		const char* Name;
		int32 MaxBounces;
		TArray<AActor*> Impacts;
		bool bExplodes;
		int32 Bounces;
	};
	// With a limit of 1, the first floor hit raises the count to 1 and the second finds no bounce
	// left and explodes. The enemy row still has two of its three bounces when it explodes.
	const FCase Cases[] = {
		{"a photo-mode actor is not there", 0, {Photo, Photo}, false, 0},
		{"no bounces allowed", 0, {Floor}, true, 0},
		{"the default bounces once", 1, {Floor}, false, 1},
		{"and explodes on the second", 1, {Floor, Floor}, true, 1},
		{"an enemy at once", 3, {Floor, Enemy}, true, 1},
	};
	for (const FCase& Case : Cases)
	{
		ATestGrenade* Grenade = SpawnGrenade();
		Grenade->MaxBounces = Case.MaxBounces;
		// Physics must be on for the body to hold a velocity. No step runs before it is read back,
		// so gravity and drag have no part: one counted bounce gives 100 * 0.5 = 50.
		Grenade->Collision->SetSimulatePhysics(true);
		Grenade->Collision->SetPhysicsLinearVelocity(FVector(100.f, 0.f, 0.f));
		Grenade->Bounciness = 0.5f;
		for (AActor* Other : Case.Impacts)
		{
			Impact(Grenade, Grenade->Collision, Other);
		}
		EXPECT_EQ(!IsValid(Grenade), Case.bExplodes) << Case.Name;
		if (IsValid(Grenade))
		{
			EXPECT_EQ(Grenade->NumBounces, Case.Bounces) << Case.Name;
			const float Speed = Grenade->Collision->GetPhysicsLinearVelocity().X;
			EXPECT_FLOAT_EQ(Speed, Case.Bounces == 0 ? 100.f : 50.f) << Case.Name << ": each counted impact damps the speed";
			Grenade->Destroy();
		}
	}
}

TEST_F(FExplosiveTest, AGrenadePlaysOneBounceSoundPerInterval)
{
	ATestGrenade* Grenade = SpawnGrenade();
	// High enough for all three impacts to be bounces and not explosions.
	Grenade->MaxBounces = 10;
	Grenade->BounceSoundEvent = NewObject<UAkAudioEvent>(Grenade, TEXT("GrenadeBounce"));
	AActor* Floor = World->SpawnActor<AActor>();
	// Half a second, so the first impact comes later than one full interval after the start.
	Step(30);
	Impact(Grenade, Grenade->Collision, Floor);
	Step(6);
	Impact(Grenade, Grenade->Collision, Floor);
	EXPECT_EQ(CountPosted(TEXT("GrenadeBounce")), 1) << "0.1 s apart with an interval of 0.15 s";
	// The third impact is 0.1 s after the second but 0.2 s after the first. It plays, so the
	// interval runs from the last sound heard, not from the last impact.
	Step(6);
	Impact(Grenade, Grenade->Collision, Floor);
	EXPECT_EQ(CountPosted(TEXT("GrenadeBounce")), 2);
}

TEST_F(FExplosiveTest, TheExplosionRadiusNeverFallsBelowZeroAndSizesTheIndicator)
{
	ATestGrenade* Grenade = SpawnGrenade();
	EXPECT_FLOAT_EQ(Grenade->RadiusIndicator->Radius, 500.f);
	// 500 - 800 would be -300 and is held at 0; the smaller cut below leaves 500 - 200 = 300.
	Grenade->ExplosionRadiusDelta = -800.f;
	EXPECT_EQ(Grenade->GetExplosionRadius(), 0.f);
	Grenade->ExplosionRadiusDelta = -200.f;
	EXPECT_EQ(Grenade->GetExplosionRadius(), 300.f);
}

TEST_F(FExplosiveTest, AGrenadesTrailRunsBetweenItsMeshSocketsFromBeginPlay)
{
	FActorSpawnParameters Params;
	// Construction is deferred because the trail starts at begin play and needs the socket names
	// by then.
	Params.bDeferConstruction = true;
	ATestGrenade* Grenade = World->SpawnActor<ATestGrenade>(FVector(0.f, 0.f, 3000.f), FRotator::ZeroRotator, Params);
	Grenade->Collision->SetSimulatePhysics(false);
	Grenade->TrailFirstSocketName = TEXT("trail_a");
	Grenade->TrailSecondSocketName = TEXT("trail_b");
	EXPECT_FALSE(Grenade->TrailParticle->IsTrailing());
	Grenade->FinishSpawning(FTransform(FVector(0.f, 0.f, 3000.f)));
	EXPECT_EQ(Grenade->TrailParticle->GetAttachParent(), Grenade->SkeletalMesh);
	EXPECT_TRUE(Grenade->TrailParticle->IsTrailing());
	EXPECT_EQ(Grenade->TrailParticle->GetTrailFirstSocketName(), FName(TEXT("trail_a")));
	EXPECT_EQ(Grenade->TrailParticle->GetTrailSecondSocketName(), FName(TEXT("trail_b")));
	EXPECT_EQ(Grenade->TrailParticle->GetTrailWidthMode(), ETrailWidthMode_FromCentre);
	EXPECT_EQ(Grenade->TrailParticle->GetTrailWidth(), 1.f);
}

TEST_F(FExplosiveTest, APlayersExplosiveDealsItsDamageTimesThePlayersMultiplierForItsWeapon)
{
	ARecordingGun* Gun = SpawnHeldGun();
	FActorSpawnParameters Params;
	// The gun is the owner and the player the instigator, which gives the damage code both the
	// player and the weapon to ask about.
	Params.Owner = Gun;
	Params.Instigator = HostCharacter();
	ATestGrenade* Thrown = World->SpawnActor<ATestGrenade>(FVector::ZeroVector, FRotator::ZeroRotator, Params);
	const float Multiplier = HostCharacter()->GetDamageMultiplier(Gun);
	EXPECT_FLOAT_EQ(AGrenadeProjectile::GetExplosionDamage(Thrown, 15.f), 15.f * Multiplier);
	// With neither owner nor instigator there is no multiplier, and the 15 stays as it is.
	ATestGrenade* Dropped = SpawnGrenade();
	EXPECT_FLOAT_EQ(AGrenadeProjectile::GetExplosionDamage(Dropped, 15.f), 15.f);
}

TEST_F(FExplosiveTest, AMineGoesOffOnlyForItsClassesOrItsTimer)
{
	AEnemyBase* Enemy = World->SpawnActor<AEnemyBase>(FVector(0.f, 5000.f, 0.f), FRotator::ZeroRotator);
	ASSERT_NE(Enemy, nullptr);
	// The default list is enemies only: the player sets nothing off.
	ATestMine* Armed = SpawnMine([](ATestMine*) {});
	Impact(Armed, Armed->Collision, HostCharacter());
	EXPECT_TRUE(IsValid(Armed));
	Impact(Armed, Armed->Collision, Enemy);
	EXPECT_FALSE(IsValid(Armed));

	// With an empty class list even an enemy's touch does nothing, and the trigger indicator is
	// hidden.
	ATestMine* Inert = SpawnMine([](ATestMine* Mine) { Mine->ExplodeOnDetectClasses.Reset(); });
	Impact(Inert, Inert->Collision, Enemy);
	EXPECT_TRUE(IsValid(Inert));
	EXPECT_FALSE(Inert->TriggerRadiusIndicator->IsVisible());

	// Walking into the detector: the player passes, an enemy sets the mine off.
	ATestMine* Detecting = SpawnMine([](ATestMine*) {});
	// Both profiles come from the engine's config (an unknown one would leave the defaults).
	EXPECT_EQ(Detecting->TargetDetector->GetCollisionProfileName(), FName(TEXT("OverlapOnlyPawn")));
	EXPECT_EQ(Detecting->Collision->GetCollisionObjectType(), ECC_PhysicsBody);
	// 150 away is inside the detector, whose radius is 250 at scale 1. Moving the actor updates
	// its overlaps at once, so no step is needed before the check.
	HostCharacter()->SetActorLocation(Detecting->GetActorLocation() + FVector(150.f, 0.f, 0.f));
	EXPECT_TRUE(IsValid(Detecting));
	Enemy->SetActorLocation(Detecting->GetActorLocation() + FVector(-150.f, 0.f, 0.f));
	EXPECT_FALSE(IsValid(Detecting));
	// Moved away again, because the next mine appears in the same place and the enemy would set it
	// off before its timer.
	Enemy->SetActorLocation(FVector(0.f, 5000.f, 0.f));

	ATestMine* Timed = SpawnMine([](ATestMine* Mine) { Mine->ExplosionTimer = 3.f; });
	// 170 steps are about 2.8 s, just short of the timer; the 20 after them bring it to about 3.2
	// s.
	Step(170);
	EXPECT_TRUE(IsValid(Timed));
	Step(20);
	EXPECT_FALSE(IsValid(Timed)) << "3 s after begin play";
}

TEST_F(FExplosiveTest, AMinesIndicatorsFollowItsRadiiAndItsBounceEffectNeedsASound)
{
	// The smallest axis is 0.5, so the indicator shows 250 * 0.5 = 125. An average or the largest
	// axis would show more than the detector's narrowest reach.
	ATestMine* Mine = SpawnMine([](ATestMine* Configured) { Configured->TargetDetector->SetWorldScale3D(FVector(2.f, 0.5f, 3.f)); });
	// The detector keeps an absolute scale; the indicator takes its smallest axis.
	EXPECT_FLOAT_EQ(Mine->TriggerRadiusIndicator->Radius, 125.f);
	EXPECT_FLOAT_EQ(Mine->ExplosionRadiusIndicator->Radius, 500.f);
	EXPECT_FLOAT_EQ(Mine->ExplosionRadiusIndicator->BlinkInterval, 0.57f);

	auto CountEffects = [this]()
	{
		int32 Count = 0;
		for (TActorIterator<AEffectContainer> It(World); It; ++It)
		{
			++Count;
		}
		return Count;
	};
	ATestMine* Silent = SpawnMine([](ATestMine* Configured) { Configured->BounceEffect = AEffectContainer::StaticClass(); });
	// Effects are compared with this count, so containers already in the world don't matter.
	const int32 Before = CountEffects();
	Impact(Silent, Silent->Collision, World->SpawnActor<AActor>());
	EXPECT_EQ(CountEffects(), Before) << "no bounce effect without a bounce sound";
	// The sound is the only thing changed between the two impacts, so the new effect must be due
	// to it.
	Silent->BounceSoundEvent = NewObject<UAkAudioEvent>(Silent, TEXT("MineBounce"));
	Impact(Silent, Silent->Collision, World->SpawnActor<AActor>());
	EXPECT_EQ(CountEffects(), Before + 1);
}
