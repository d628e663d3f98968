#pragma once

#include "CoreMinimal.h"
#include "Components/BoxComponent.h"
#include "Components/SkeletalMeshComponent.h"
#include "Engine/World.h"
#include "Game/Social/SocialGhostRecorderComponent.h"
#include "Game/Weapons/MeleeWeaponBase.h"
#include "Game/Weapons/PlayerGun.h"
#include "GameFramework/Pawn.h"
#include "GhostRecorderTestTypes.generated.h"

// A body to record: a skeletal mesh as the root, the recorder beside it.
UCLASS()
class ARecorderTestPawn : public APawn
{
	GENERATED_BODY()

public:
	ARecorderTestPawn()
	{
		Mesh = CreateDefaultSubobject<USkeletalMeshComponent>(TEXT("Mesh"));
		RootComponent = Mesh;
		Recorder = CreateDefaultSubobject<USocialGhostRecorderComponent>(TEXT("Recorder"));
	}

	UPROPERTY()
	USkeletalMeshComponent* Mesh = nullptr;

	UPROPERTY()
	USocialGhostRecorderComponent* Recorder = nullptr;
};

// A solid box of the world.
UCLASS()
class ARecorderTestFloor : public AActor
{
	GENERATED_BODY()

public:
	ARecorderTestFloor()
	{
		Box = CreateDefaultSubobject<UBoxComponent>(TEXT("Box"));
		Box->SetCollisionProfileName(TEXT("BlockAll"), false);
		RootComponent = Box;
	}

	UPROPERTY()
	UBoxComponent* Box = nullptr;
};

// A gun and a sword as content makes them: the abstract classes, made concrete.
UCLASS()
class ARecorderTestGun : public APlayerGun
{
	GENERATED_BODY()
};

UCLASS()
class ARecorderTestSword : public AMeleeWeaponBase
{
	GENERATED_BODY()
};
