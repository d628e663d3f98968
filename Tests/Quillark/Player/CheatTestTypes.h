#pragma once

#include "CoreMinimal.h"
#include "Game/Cinematics/CinematicLauncherInterface.h"
#include "Components/SceneComponent.h"
#include "GameFramework/Actor.h"
#include "CheatTestTypes.generated.h"

class APawn;
class APlayerController;

// A launcher of a cinematic that counts its launches and keeps what the last one was given.
UCLASS()
class ACheatTestLauncher : public AActor, public ICinematicLauncherInterface
{
	GENERATED_BODY()

public:
	// A root, so that launchers can be attached to one another.
	ACheatTestLauncher() { RootComponent = CreateDefaultSubobject<USceneComponent>(TEXT("Root")); }

	virtual void LaunchCinematic_Implementation(APlayerController* PlayerController, AActor* Initiator, bool bRunConditions) override
	{
		++Launches;
		LastController = PlayerController;
		LastInitiator = Initiator;
		bLastRunConditions = bRunConditions;
	}

	int32 Launches = 0;
	APlayerController* LastController = nullptr;
	AActor* LastInitiator = nullptr;
	bool bLastRunConditions = true;
};

// A launcher of another class, to be found by its class name.
UCLASS()
class ACheatTestGateLauncher : public ACheatTestLauncher
{
	GENERATED_BODY()
};
