#pragma once

#include "CoreMinimal.h"
#include "UObject/Interface.h"
#include "CinematicLauncherInterface.generated.h"

class AActor;
class APlayerController;

UINTERFACE(MinimalAPI, Blueprintable)
class QUILLARK_API UCinematicLauncherInterface : public UInterface
{
	GENERATED_BODY()
};

// An actor of the world that can start a cinematic for a player (a trigger, a lever); content
// implements the launch.
class QUILLARK_API ICinematicLauncherInterface
{
	GENERATED_BODY()

public:
	// bRunConditions false starts the cinematic whatever its own conditions say.
	UFUNCTION(BlueprintNativeEvent, BlueprintCallable, Category = "Cinematic")
	void LaunchCinematic(APlayerController* PlayerController, AActor* Initiator, bool bRunConditions);
	virtual void LaunchCinematic_Implementation(APlayerController* PlayerController, AActor* Initiator, bool bRunConditions) {}
};
