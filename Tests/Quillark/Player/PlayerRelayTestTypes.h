#pragma once

#include "CoreMinimal.h"
#include "Game/Animation/PlayerAnimInstance.h"
#include "GameplayAbility.h"
#include "PlayerRelayTestTypes.generated.h"

// Counts the interaction animations it is asked to play.
UCLASS()
class UPlayerRelayTestAnimInstance : public UPlayerAnimInstance
{
	GENERATED_BODY()

public:
	virtual void DoorUnlocked(ADoor* Door, EInventoryKeyType Key) override { ++DoorUnlocks; }
	virtual void LootBoxOpened(ALootBox* LootBox) override { ++LootBoxOpens; }

	int32 DoorUnlocks = 0;
	int32 LootBoxOpens = 0;
};

// Known to the pockets' select-and-consume input by its class name alone.
UCLASS()
class UGA_Consume_C : public UGameplayAbility
{
	GENERATED_BODY()
};
