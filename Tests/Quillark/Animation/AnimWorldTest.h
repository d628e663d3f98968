#pragma once

#include "AnimationTestTypes.h"
#include "CoreMinimal.h"
#include "Engine/World.h"
#include "Game/Animation/AnimationRequestTypes.h"

#include <gtest/gtest.h>

class UAnimRequestDescriptionData_EnemyAction;
class UAnimationMessagingComponent;

// A standalone world that has begun play, stepped at 60 frames a second, with characters whose
// animation accepts requests and answers them as each test says.
class FAnimWorldTest : public ::testing::Test
{
protected:
	virtual void SetUp() override;
	virtual void TearDown() override;

	// A character with the test anim instance, or with none.
	AAnimTestCharacter* SpawnCharacter(bool bWithAnimInstance = true);
	AAnimTestCharacter* SpawnCharacterOfClass(UClass* Class);
	UAnimationMessagingComponent* Messaging(AAnimTestCharacter* Character) const;
	UAnimTestAnimInstance* Anim(AAnimTestCharacter* Character) const;
	UAnimTestSource* MakeSource();
	UAnimRequestDescriptionData_EnemyAction* MakeDescription(bool bTracked = true, bool bCanBeDeclined = true);
	static FAnimationRequestDescriptor MakeDescriptor(UAnimRequestDescriptionData_Base* Description, int32 Priority = 0);
	void Step(int32 Frames = 1);
	void AdvanceTime(float Seconds);

	UWorld* World = nullptr;
	static constexpr float DeltaSeconds = 1.f / 60.f;
};
