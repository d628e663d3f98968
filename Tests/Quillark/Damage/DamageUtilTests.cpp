/*
 * Deals damage through the static helpers, simple, point and radial, and reads the result from the
 * targets' health and from the events a recorder collects. Watch has to be called before the hit,
 * as the recorder hears what happens from then on. Event ids are compared by looking at the next
 * id before and after a call, which shows whether an event was made at all. The radial tests give
 * their targets two colliding components, so that one actor can be found twice by the same query.
 */
#include "Components/CapsuleComponent.h"
#include "Components/SphereComponent.h"
#include "DamageWorldTest.h"
#include "Game/Components/HealthComponent.h"
#include "Game/Damage/CorvainDamageUtil.h"
#include "Game/Enemies/EnemyBase.h"
#include "Game/Enemies/EnemyManager.h"

class FDamageUtilTest : public FDamageWorldTest
{
protected:
	static void SetUpTestSuite() { LoadDamageTestConfig(); }

	// A character whose capsule the overlap query finds, with a second sphere around it.
	ADamageTestCharacter* SpawnTarget(const FVector& Location, USphereComponent** OutSphere = nullptr)
	{
		ADamageTestCharacter* Character = SpawnCharacter(100.f, Location);
		// Both components need a colliding profile, or the overlap query would pass over them.
		Character->GetCapsuleComponent()->SetCollisionProfileName(TEXT("BlockAll"));
		USphereComponent* Sphere = NewObject<USphereComponent>(Character, TEXT("Shell"));
		Sphere->SetupAttachment(Character->GetRootComponent());
		Sphere->SetCollisionProfileName(TEXT("BlockAll"));
		Sphere->InitSphereRadius(120.f);
		Sphere->RegisterComponent();
		if (OutSphere != nullptr)
		{
			*OutSphere = Sphere;
		}
		return Character;
	}

	// Holds for characters from SpawnTarget, which start with 100 health.
	static float Lost(const ADamageTestCharacter* Character) { return 100.f - Character->GetHealthComponent()->GetHealth(); }
};

TEST_F(FDamageUtilTest, SimpleDamageOfNothingOrLessDealsNothingAndMakesNoEvent)
{
	ADamageTestCharacter* Dealer = SpawnCharacter(10.f, FVector(100.f, 0.f, 0.f));
	ADamageTestCharacter* Target = SpawnCharacter(10.f);
	for (const float Amount : {0.f, -5.f})
	{
		// Peeking does not use up an id, so an unchanged value afterwards means that no event was
		// created on the way.
		const int32 NextId = FCorvainDamageEvent::PeekNextEventId();
		EXPECT_FALSE(UCorvainDamageUtil::ApplySimpleCorvainDamage(Target, Dealer, Amount)) << Amount;
		EXPECT_EQ(FCorvainDamageEvent::PeekNextEventId(), NextId) << Amount;
	}
	EXPECT_FALSE(UCorvainDamageUtil::ApplySimpleCorvainDamage(Target, nullptr, 5.f));
	EXPECT_FLOAT_EQ(Target->GetHealthComponent()->GetHealth(), 10.f);
}

TEST_F(FDamageUtilTest, AnAppliedSimpleHitTakesOneEventIdThoughItPassesTwoRemoteCalls)
{
	// The hit goes through the server call and the damage multicast, whose parameters hold copies.
	ADamageTestCharacter* Dealer = SpawnCharacter(10.f, FVector(100.f, 0.f, 0.f));
	ADamageTestCharacter* Target = SpawnCharacter(10.f);
	UDamageTestRecorder* Recorder = NewObject<UDamageTestRecorder>();
	Recorder->Watch(Target->GetHealthComponent(), nullptr);
	const int32 NextId = FCorvainDamageEvent::PeekNextEventId();
	EXPECT_TRUE(UCorvainDamageUtil::ApplySimpleCorvainDamage(Target, Dealer, 3.f));
	EXPECT_FLOAT_EQ(Target->GetHealthComponent()->GetHealth(), 7.f);
	// Copying the event into the calls' parameters must keep its id. If a copy drew a new one, the
	// counter would have moved by more than one.
	EXPECT_EQ(FCorvainDamageEvent::PeekNextEventId(), NextId + 1);
	ASSERT_EQ(Recorder->Events.Num(), 1);
	EXPECT_EQ(Recorder->Events[0].EventId, NextId);
}

TEST_F(FDamageUtilTest, SimpleDamageTakesTheTargetsOwnKindAndPointsFromTheDealer)
{
	ADamageTestCharacter* Dealer = SpawnCharacter(10.f, FVector(-300.f, 0.f, 0.f));
	ADamageTestCharacter* Target = SpawnCharacter(10.f);
	Target->GetHealthComponent()->AcceptedDamageTarget = static_cast<uint8>(EDamageTarget::Enemy);
	UDamageTestRecorder* Recorder = NewObject<UDamageTestRecorder>();
	Recorder->Watch(Target->GetHealthComponent(), nullptr);
	FCorvainDamageDescriptor Descriptor;
	Descriptor.Damage = 4.f;
	// Deliberately a different kind from the one the target accepts. The hit lands because the
	// event takes the target's own Enemy instead.
	Descriptor.DamageTarget = static_cast<uint8>(EDamageTarget::Player);
	EXPECT_TRUE(UCorvainDamageUtil::ApplySimpleCorvainDamageFromDescriptor(Target, Dealer, Descriptor));
	ASSERT_EQ(Recorder->Events.Num(), 1);
	const FCorvainDamageEvent& Event = Recorder->Events[0];
	EXPECT_EQ(Event.Descriptor.DamageTarget, static_cast<uint8>(EDamageTarget::Enemy));
	// From the dealer at X = -300 to the target at the origin, as a unit vector.
	EXPECT_TRUE(Event.DamageDirection.Equals(FVector(1.f, 0.f, 0.f)));
	EXPECT_EQ(Event.DamageSource.Get(), Dealer);
	EXPECT_EQ(Event.DamageInstigatorActor.Get(), Dealer);
	EXPECT_EQ(Event.DamageSourceClass.Get(), ADamageTestCharacter::StaticClass());
	EXPECT_FLOAT_EQ(Target->GetHealthComponent()->GetHealth(), 6.f);

	// Stands exactly where the dealer does, so there is no direction to normalise; the hit must
	// still land, with a zero direction.
	ADamageTestCharacter* Beside = SpawnCharacter(10.f, FVector(-300.f, 0.f, 0.f));
	// The recorder keeps its earlier event, so the checks below read the last one.
	Recorder->Watch(Beside->GetHealthComponent(), nullptr);
	EXPECT_TRUE(UCorvainDamageUtil::ApplySimpleCorvainDamage(Beside, Dealer, 1.f));
	EXPECT_TRUE(Recorder->Events.Last().DamageDirection.IsZero()) << "dealer and target in one place";
	EXPECT_EQ(Recorder->Events.Last().Descriptor.ImpactType, EDamageImpactType::Medium);
}

TEST_F(FDamageUtilTest, ARadialHitDamagesEachActorInTheRadiusOnce)
{
	ADamageTestCharacter* Near = SpawnTarget(FVector(40.f, 0.f, 0.f));
	ADamageTestCharacter* Edge = SpawnTarget(FVector(0.f, 180.f, 0.f));
	ADamageTestCharacter* Far = SpawnTarget(FVector(900.f, 0.f, 0.f));
	// Damage falls in a straight line from 50 at the centre to 10 at a radius of 200, by the
	// distance to the actor's location. Near, at 40, loses 50 - 8 = 42; Edge, at 180, loses 50 -
	// 36 = 14.
	FCorvainDamageEvent Blast = MakeHit(50.f);
	Blast.Descriptor.RadialData.DamageRadius = 200.f;
	Blast.Descriptor.RadialData.OuterDamage = 10.f;
	TArray<AActor*> Damaged;
	EXPECT_TRUE(UCorvainDamageUtil::ApplyCorvainRadialDamageFillDamagedActors(World, Blast, Damaged));
	// Near and Edge each have a capsule and a sphere in the blast, but are listed and hurt once.
	EXPECT_EQ(Damaged.Num(), 2);
	EXPECT_NEAR(Lost(Near), 50.f - 40.f * 40.f / 200.f, 1e-3f) << "once, by its distance";
	EXPECT_NEAR(Lost(Edge), 50.f - 40.f * 180.f / 200.f, 1e-3f);
	EXPECT_FLOAT_EQ(Lost(Far), 0.f);

	// A point hit with a radius spreads the same way, whatever actor it names.
	EXPECT_TRUE(UCorvainDamageUtil::ApplyCorvainPointDamage(Far, Blast, FHitResult()));
	// The same blast a second time, so Near has now lost 84 of its 100. Far was named as the
	// target and still loses nothing, as it lies outside the radius.
	EXPECT_NEAR(Lost(Near), 2.f * (50.f - 8.f), 1e-3f);
	EXPECT_FLOAT_EQ(Lost(Far), 0.f);
}

TEST_F(FDamageUtilTest, AnActorIsDamagedThroughItsFirstVulnerableComponent)
{
	USphereComponent* Shell = nullptr;
	ADamageTestCharacter* Target = SpawnTarget(FVector::ZeroVector, &Shell);
	// The query can find the capsule and the shell, but only the shell is marked vulnerable, so
	// the event has to name it.
	Target->GetHealthComponent()->OwnerVulnerableComponents.Add(Shell);
	UDamageTestRecorder* Recorder = NewObject<UDamageTestRecorder>();
	Recorder->Watch(Target->GetHealthComponent(), nullptr);
	FCorvainDamageEvent Blast = MakeHit(20.f);
	Blast.Descriptor.RadialData.DamageRadius = 100.f;
	// The same as the full damage, so distance plays no part in this hit.
	Blast.Descriptor.RadialData.OuterDamage = 20.f;
	EXPECT_TRUE(UCorvainDamageUtil::ApplyCorvainRadialDamage(World, Blast));
	ASSERT_EQ(Recorder->Events.Num(), 1);
	EXPECT_EQ(Recorder->Events[0].Component.Get(), Shell);
	EXPECT_EQ(Recorder->Events[0].EventId, Blast.EventId) << "every actor of one blast shares its id";
}

TEST_F(FDamageUtilTest, EnemiesTheOverlapMissesAreFoundByTheirCapsuleWhenTheBlastTargetsEnemies)
{
	World->SpawnActor<AEnemyManager>();
	// The enemy's centre is 30 beyond the blast's radius of 120, so it can be reached only through
	// the width of its capsule.
	AEnemyBase* Enemy = World->SpawnActor<AEnemyBase>(FVector(150.f, 0.f, 0.f), FRotator::ZeroRotator, FActorSpawnParameters());
	ASSERT_NE(Enemy, nullptr);
	// Hides the capsule from the overlap query, which leaves the separate search for enemies as
	// the one way to find it.
	Enemy->GetCapsuleComponent()->SetCollisionEnabled(ECollisionEnabled::NoCollision);
	FCorvainDamageEvent Blast = MakeHit(30.f);
	Blast.Descriptor.RadialData.DamageRadius = 120.f;
	Blast.Descriptor.RadialData.OuterDamage = 30.f;
	Blast.Descriptor.DamageTarget = static_cast<uint8>(EDamageTarget::Player);
	EXPECT_FALSE(UCorvainDamageUtil::ApplyCorvainRadialDamage(World, Blast)) << "a mask without Enemy asks only the overlap query";
	// Sets each bit of the mask, Enemy among them; the blast is otherwise the one that just
	// missed.
	Blast.Descriptor.DamageTarget = 255;
	EXPECT_TRUE(UCorvainDamageUtil::ApplyCorvainRadialDamage(World, Blast));
	EXPECT_LT(Enemy->GetHealthComponent()->GetHealth(), Enemy->GetHealthComponent()->GetMaxHealth());
}

TEST(DamageUtilMask, MaskHelpersTable)
{
	// 3 and 2 share a bit, 1 and 2 share none. 258 is 256 + 2, and as a mask is one byte, 2 is
	// left.
	EXPECT_TRUE(UCorvainDamageUtil::MaskCorvainDamageTarget(3, 2));
	EXPECT_FALSE(UCorvainDamageUtil::MaskCorvainDamageTarget(1, 2));
	EXPECT_EQ(UCorvainDamageUtil::MakeCorvainDamageTarget(258), 2);
}
