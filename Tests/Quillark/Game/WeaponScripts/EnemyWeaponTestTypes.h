#pragma once

#include "CoreMinimal.h"
#include "Game/Weapons/EnemyWeapon.h"
#include "EnemyWeaponTestTypes.generated.h"

// An enemy weapon that records its firing events: "Start:<working seed>" and "Stop".
UCLASS()
class AEnemyWeaponProbe : public AEnemyWeapon
{
	GENERATED_BODY()

public:
	virtual void StartFiring_Implementation() override { Calls.Add(FString::Printf(TEXT("Start:%d"), RndSeed)); }
	virtual void StopFiring_Implementation() override { Calls.Add(TEXT("Stop")); }

	TArray<FString> Calls;
};
