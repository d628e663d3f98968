#pragma once

#include "CoreMinimal.h"
#include "EnemyTestTypes.h"
#include "Game/Components/EyeOfTruthHazardEnablerBehaviour.h"
#include "Game/Components/HazardWeaponComponent.h"
#include "Game/Damage/HazardBase.h"
#include "EnemyHazardTestTypes.generated.h"

// A hazard whose gun is the test enemy's recording gun and which waits for its eye of truth.
UCLASS()
class AEnemyTestArmedHazard : public AHazardBase
{
	GENERATED_BODY()

public:
	AEnemyTestArmedHazard()
	{
		Gun = CreateDefaultSubobject<UHazardWeaponComponent>(TEXT("Gun"));
		Gun->WeaponClass = AEnemyTestRecordingGun::StaticClass();
		Eye = CreateDefaultSubobject<UEyeOfTruthHazardEnablerBehaviour>(TEXT("Eye"));
	}

	UPROPERTY()
	UHazardWeaponComponent* Gun = nullptr;
	UPROPERTY()
	UEyeOfTruthHazardEnablerBehaviour* Eye = nullptr;
};

// Counts the hazard's switches as its listeners hear them.
UCLASS()
class UEnemyTestHazardListener : public UObject
{
	GENERATED_BODY()

public:
	UFUNCTION()
	void OnActive(bool bActive) { Active.Add(bActive); }
	UFUNCTION()
	void OnDisabled(bool bDisabled) { Disabled.Add(bDisabled); }

	TArray<bool> Active;
	TArray<bool> Disabled;
};
