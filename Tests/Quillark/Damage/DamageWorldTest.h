#pragma once

#include "CoreMinimal.h"
#include "DamageTestTypes.h"
#include "Engine/World.h"
#include "Game/Damage/CorvainDamageEvent.h"

#include <gtest/gtest.h>

class UHealthComponent;

// A game world that has begun play, stepped at 60 frames a second, with characters that take
// damage: the standalone side of the damage road.
class FDamageWorldTest : public ::testing::Test
{
protected:
	virtual void SetUp() override;
	virtual void TearDown() override;

	// A character at Location whose health starts at MaxHealth, not stunnable unless asked.
	ADamageTestCharacter* SpawnCharacter(float MaxHealth = 100.f, const FVector& Location = FVector::ZeroVector, bool bStunnable = false);
	// A plain hit of Damage of the type, to every kind of target.
	static FCorvainDamageEvent MakeHit(float Damage, TSubclassOf<UCorvainDamageType> Type = nullptr);
	void Step(int32 Frames = 1);
	void AdvanceTime(float Seconds);

	UWorld* World = nullptr;
	static constexpr float DeltaSeconds = 1.f / 60.f;
};
