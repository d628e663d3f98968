#pragma once

#include "CoreMinimal.h"
#include "Engine/World.h"
#include "Templates/SubclassOf.h"

#include <gtest/gtest.h>

class AAbilityTestCharacter;
class UGameplayAbility;
class UPlayerAbilitySystemComponent;

// A world without a network holding one character with the player's ability system, begun
// play, with the project's gameplay-tag table; stepped at 60 frames a second.
class FAbilityWorldTest : public ::testing::Test
{
protected:
	virtual void SetUp() override;
	virtual void TearDown() override;

	void Step(int32 Frames = 1);
	// Gives the class at Level; returns its handle's spec's instance.
	template <typename T>
	T* Grant(int32 Level = 1);

	UWorld* World = nullptr;
	AAbilityTestCharacter* Character = nullptr;
	UPlayerAbilitySystemComponent* Abilities = nullptr;

private:
	UGameplayAbility* GrantClass(TSubclassOf<UGameplayAbility> AbilityClass, int32 Level);
};

template <typename T>
T* FAbilityWorldTest::Grant(int32 Level)
{
	return static_cast<T*>(GrantClass(T::StaticClass(), Level));
}
