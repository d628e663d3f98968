#pragma once

#include "CoreMinimal.h"
#include "GameplayEffect.h"
#include "RoomModifierTestTypes.generated.h"

class APlayerController;
class ARoomModifier;

// An effect a room holds on the player while it is inside.
UCLASS()
class URoomModifierTestEffect : public UGameplayEffect
{
	GENERATED_BODY()

public:
	URoomModifierTestEffect() { DurationPolicy = EGameplayEffectDurationType::Infinite; }
};

// Notes each entry and exit a room modifier announces, as "Enter Name" and "Exit Name".
UCLASS()
class URoomModifierTestListener : public UObject
{
	GENERATED_BODY()

public:
	void Watch(ARoomModifier* Modifier);

	UFUNCTION()
	void HandleEnter(ARoomModifier* RoomModifier, APlayerController* PlayerController);
	UFUNCTION()
	void HandleExit(ARoomModifier* RoomModifier, APlayerController* PlayerController);

	TArray<FString> Log;
};
