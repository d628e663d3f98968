/*
 * Checks what a damage shape touches and how often it hurts. The fixture draws a straight spline,
 * wraps it in a shape type and gives that to a component on a spawned actor. The tests then go
 * from the inside out: first the bare capsule test, then one character tested by hand, then a
 * whole pass that gathers its targets and collides with them. Each pass is called directly, so the
 * expected damage and signals can be counted exactly.
 */
#include "Components/CapsuleComponent.h"
#include "Damage/DamageTestTypes.h"
#include "DamageWorldTest.h"
#include "Game/Components/HealthComponent.h"
#include "Game/Damage/CorvainDamageType.h"
#include "Game/Damage/DamageShapeBlockerComponent.h"
#include "Game/Damage/DamageShapeComponent.h"
#include "Game/Damage/DamageShapeManager.h"
#include "Game/Damage/DamageShapeType.h"
#include "Materials/Material.h"

#include <gtest/gtest.h>

namespace
{
	// A straight band along X = 0..1000 (ten slices, rings of radius 40, centres at Y = 20) that
	// deals 5 a pass.
	class FDamageShapeCollisionTest : public FDamageWorldTest
	{
	protected:
		void SetUp() override
		{
			FDamageWorldTest::SetUp();
			ADamageTestSpline* Spline = NewObject<ADamageTestSpline>();
			// The spline has to be drawn before SetData below, which builds the component's slices
			// from it.
			Spline->Draw({FVector::ZeroVector, FVector(1000.f, 0.f, 0.f)}, false, 40.f, 10);
			Type = NewObject<UDamageTestShapeType>();
			Type->SplineInstance = Spline;
			Type->Material = NewObject<UMaterial>();
			Type->DamageTarget = static_cast<uint8>(EDamageTarget::Player);
			Type->DamagesList.Add({UCorvainDamageType::StaticClass(), 5.f, NAME_None});
			AActor* Owner = World->SpawnActor<AActor>();
			Shape = NewObject<UDamageShapeComponent>(Owner);
			Owner->SetRootComponent(Shape);
			Shape->RegisterComponent();
			Shape->SetData(Type, false);
		}

		// Counts from 100, so it only fits characters spawned with that health; the victim with 10
		// is judged by being alive or not.
		static float Lost(const ADamageTestCharacter* Character) { return 100.f - Character->GetHealthComponent()->GetHealth(); }

		UDamageShapeType* Type = nullptr;
		UDamageShapeComponent* Shape = nullptr;
	};
}

TEST_F(FDamageShapeCollisionTest, ACapsuleIsTouchedOnlyStrictlyInsideTheUnscaledReach)
{
	struct FCase
	{
		const char* Name;
		float Y;
		bool bHit;
	};
	// Capsule radius 10, tube radius 40: the reach from the centre line (Y = 20) is 50.
	const FCase Cases[] = {
		{"on the line", 20.f, true},
		{"just inside", 69.f, true},
		{"at the reach", 70.f, false},
		{"beyond", 200.f, false},
	};
	for (const FCase& Case : Cases)
	{
		// Starts at -1, so finding 4 afterwards proves that the nearest slice is written even when
		// the capsule is not hit.
		FDamageShapeSplinePoint Point{FVector::ZeroVector, -1};
		// Y = 69 is 49 from the line and under the reach of 50; Y = 70 is exactly 50 away and no
		// longer counts.
		EXPECT_EQ(Shape->TestCapsule(FVector(450.f, Case.Y, 0.f), 10.f, 50.f, Point), Case.bHit) << Case.Name;
		EXPECT_EQ(Point.SliceIndex, 4) << Case.Name << ": the nearest slice either way";
	}
	// If the scale counted, the tube's 40 would become 120 and the reach 130, and a capsule 50
	// from the line would be hit.
	Shape->SetShapeScale(FVector(3.f, 3.f, 3.f));
	FDamageShapeSplinePoint Point;
	EXPECT_FALSE(Shape->TestCapsule(FVector(450.f, 70.f, 0.f), 10.f, 50.f, Point)) << "the scale does not widen the reach";
}

TEST_F(FDamageShapeCollisionTest, APlayerIsHurtOnEveryPassAnEnemyOnlyOnceAndTheDeadNot)
{
	ADamageTestCharacter* Target = SpawnCharacter(100.f, FVector(450.f, 20.f, 0.f));
	// With false the target is treated as a player and loses 5 on every pass.
	for (int32 Pass = 1; Pass <= 2; ++Pass)
	{
		FDamageShapeSplinePoint Point;
		Shape->TestTarget(Target, false, Point);
		EXPECT_FLOAT_EQ(Lost(Target), 5.f * Pass);
	}
	// With true the same character is treated as an enemy. The first pass takes 5 and enters it in
	// CollidedActors, the second finds it there and does nothing: 10 + 5 = 15.
	for (int32 Pass = 0; Pass < 2; ++Pass)
	{
		FDamageShapeSplinePoint Point;
		Shape->TestTarget(Target, true, Point);
	}
	EXPECT_FLOAT_EQ(Lost(Target), 15.f) << "once per shape for its life";
	EXPECT_EQ(Shape->CollidedActors.Num(), 1);

	ADamageTestCharacter* Far = SpawnCharacter(100.f, FVector(450.f, 400.f, 0.f));
	FDamageShapeSplinePoint Point;
	Shape->TestTarget(Far, false, Point);
	EXPECT_FLOAT_EQ(Lost(Far), 0.f);
	// Two passes of 5 use up its 10 health.
	ADamageTestCharacter* Victim = SpawnCharacter(10.f, FVector(650.f, 20.f, 0.f));
	Shape->TestTarget(Victim, false, Point);
	Shape->TestTarget(Victim, false, Point);
	ASSERT_FALSE(Victim->GetHealthComponent()->IsAlive());
	// Tested as an enemy because a touch on that path would add an entry to CollidedActors; the
	// count staying at 1 shows that the dead victim was passed over.
	Shape->TestTarget(Victim, true, Point);
	EXPECT_EQ(Shape->CollidedActors.Num(), 1) << "the dead are not touched";
}

TEST_F(FDamageShapeCollisionTest, ABlockerTouchedFiresBothSignalsEveryPassWhenItSharesATargetBit)
{
	World->SpawnActor<ADamageShapeManager>();
	UDamageShapeHitRecorder* Recorder = NewObject<UDamageShapeHitRecorder>();
	// The same recorder listens to the shape and, further down, to every blocker, so one list
	// holds both signals.
	Shape->OnDamageShapeBlockerHit.AddDynamic(Recorder, &UDamageShapeHitRecorder::OnHit);
	struct FCase
	{
		uint8 DamageTarget;
		FVector Location;
		bool bSeen;
	};
	// The shape aims at players. The second and third blockers lie on the band but share no target
	// bit with it, and the last one shares the bit but stands far out of reach.
	const FCase Cases[] = {
		{static_cast<uint8>(EDamageTarget::Player), FVector(450.f, 20.f, 0.f), true},
		{0, FVector(550.f, 20.f, 0.f), false},
		{static_cast<uint8>(EDamageTarget::Enemy), FVector(650.f, 20.f, 0.f), false},
		{static_cast<uint8>(EDamageTarget::Player), FVector(450.f, 500.f, 0.f), false},
	};
	TArray<UDamageShapeBlockerComponent*> Blockers;
	for (const FCase& Case : Cases)
	{
		AActor* Owner = World->SpawnActor<AActor>();
		UDamageShapeBlockerComponent* Blocker = NewObject<UDamageShapeBlockerComponent>(Owner);
		Blocker->DamageTarget = Case.DamageTarget;
		Owner->SetRootComponent(Blocker);
		Blocker->RegisterComponent();
		Owner->SetActorLocation(Case.Location);
		Blocker->OnDamageShapeHit.AddDynamic(Recorder, &UDamageShapeHitRecorder::OnHit);
		Blockers.Add(Blocker);
	}
	for (int32 Pass = 1; Pass <= 2; ++Pass)
	{
		// Colliding works on the targets gathered just before, so the two calls belong together in
		// each pass.
		Shape->GatherTargets();
		Shape->CollideTargets();
		// The list is not cleared between passes: 2 entries after the first, 4 after the second.
		// Unlike an enemy, a blocker is reported again each time.
		ASSERT_EQ(Recorder->Hits.Num(), 2 * Pass) << "the shape's signal and the blocker's, on every pass";
		for (UDamageShapeBlockerComponent* Hit : Recorder->Hits)
		{
			EXPECT_EQ(Hit, Blockers[0]);
		}
	}
}
