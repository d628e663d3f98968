#pragma once

#include "CoreMinimal.h"
#include "Game/Weapons/PlayerGun.h"
#include "UObject/Object.h"
#include "HUDEventHubBenchmarkTypes.generated.h"

// A gun the benchmark's player carries.
UCLASS()
class AHubBenchmarkGun : public APlayerGun
{
	GENERATED_BODY()
};

// A widget that counts the health changes it hears.
UCLASS()
class UHubBenchmarkListener : public UObject
{
	GENERATED_BODY()

public:
	UFUNCTION()
	void OnHealthChanged(float Health, float MaxHealth, bool IsMaxHealthAtMaximum) { ++Calls; }

	int32 Calls = 0;
};
