/*
 * Sends point and radial damage events to one actor and checks the amount it reports as taken.
 */
#include "EngineTestWorld.h"

#include "Engine/DamageEvents.h"

using FActorDamageTest = FEngineWorldTest;

TEST_F(FActorDamageTest, PointDamageIsTakenAsIsAndRadialDamageFallsOffWithDistance)
{
	ATestTickActor* Target = SpawnTestActor(TEXT("Target"));
	// The actor has no root: it sits at the origin.
	const FPointDamageEvent Point(25.f, FHitResult(), FVector::ForwardVector, nullptr);
	EXPECT_EQ(Target->TakeDamage(25.f, Point, nullptr, nullptr), 25.f);

	struct FCase
	{
		float Distance;
		float Expected;
	};
	// Base 100, minimum 20, full within 100, nothing past 300, linear between.
	const FCase Cases[] = {{50.f, 100.f}, {200.f, 60.f}, {300.f, 20.f}, {301.f, 0.f}};
	for (const FCase& Case : Cases)
	{
		FRadialDamageEvent Radial;
		// At 200 the distance is halfway from 100 to 300, so the damage is 100 - 0.5 * (100 - 20)
		// = 60. At exactly 300 the minimum of 20 still applies.
		Radial.Params = FRadialDamageParams(100.f, 20.f, 100.f, 300.f, 1.f);
		Radial.Origin = FVector(Case.Distance, 0.f, 0.f);
		EXPECT_NEAR(Target->TakeDamage(100.f, Radial, nullptr, nullptr), Case.Expected, 0.001f) << Case.Distance;
	}

	// The switch overrides the event: the same 25 points now count for nothing.
	Target->bCanBeDamaged = false;
	EXPECT_EQ(Target->TakeDamage(25.f, Point, nullptr, nullptr), 0.f);
}
