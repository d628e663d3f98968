#pragma once

#include "CoreMinimal.h"
#include "AITestTypes.h"
#include "Engine/World.h"

#include <gtest/gtest.h>

/*
 * A game world with the project's collision profiles and a navigation mesh over a 40 m floor
 * (top at z = 0) with a 4 m block in its middle; Spawn places AI characters on it and every
 * finished move of theirs is noted in Heard.
 */
class FAIMoveWorldTest : public ::testing::Test
{
protected:
	static void SetUpTestSuite();
	static void TearDownTestSuite();
	virtual void SetUp() override;
	virtual void TearDown() override;

	AAITestCharacter* Spawn(const FVector& FeetLocation, EAutoPossessAI AutoPossess = EAutoPossessAI::PlacedInWorldOrSpawned, bool bPlaced = false);
	AAIController* ControllerOf(AAITestCharacter* Character) const;
	void Step(int32 Frames = 1);
	bool StepUntil(TFunctionRef<bool()> Predicate, int32 MaxFrames = 1200);

	UWorld* World = nullptr;
	TArray<FHeardMove> Heard;
	static constexpr float DeltaSeconds = 1.f / 60.f;
};
