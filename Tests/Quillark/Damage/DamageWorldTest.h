#pragma once

#include "CoreMinimal.h"
#include "Damage/DamageTestTypes.h"
#include "Engine/World.h"
#include "Game/Damage/CorvainDamageEvent.h"

#include <gtest/gtest.h>

class UHealthComponent;

// The project's collision profiles and channels, loaded once for a suite that traces or overlaps.
void LoadDamageTestConfig();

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
	// A floor whose top is at Z = 0, blocking every channel.
	void SpawnFloor();
	void Step(int32 Frames = 1);
	void AdvanceTime(float Seconds);

	UWorld* World = nullptr;
	static constexpr float DeltaSeconds = 1.f / 60.f;
};
