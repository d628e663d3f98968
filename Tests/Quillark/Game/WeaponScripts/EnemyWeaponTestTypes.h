#pragma once

#include "CoreMinimal.h"
#include "CommandScriptComponent.h"
#include "CommandScriptComponentInterface.h"
#include "Game/Bullets/BulletSpawnData.h"
#include "Game/Weapons/CustomCommandScriptComponentInterface.h"
#include "Game/Weapons/EnemyWeapon.h"
#include "GameFramework/Actor.h"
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

// A script's owner that is no gun: it makes its bullets hurt enemies only and records each actor
// its script hands it, with whether that actor had begun play yet.
UCLASS()
class UCommandScriptOwnerProbe : public UCommandScriptComponent, public ICommandScriptComponentInterface, public ICustomCommandScriptComponentInterface
{
	GENERATED_BODY()

public:
	virtual void SetupBulletSpawnData(FBulletSpawnData& SpawnData) const override
	{
		++Setups;
		SpawnData.DamageTarget = 2;
	}
	virtual void CommandScriptSpawnActor_Implementation(UCommandScript* Script, AActor* Actor) override
	{
		Handed.Add(Actor);
		HandedBeforeBeginPlay.Add(Actor != nullptr && !Actor->HasActorBegunPlay());
	}

	mutable int32 Setups = 0;
	TArray<AActor*> Handed;
	TArray<bool> HandedBeforeBeginPlay;
};
