#pragma once

#include "CoreMinimal.h"
#include "UObject/Interface.h"
#include "CinematicObjectInterface.generated.h"

class ACinematicActor;

UINTERFACE(MinimalAPI, Blueprintable)
class QUILLARK_API UCinematicObjectInterface : public UInterface
{
	GENERATED_BODY()
};

// An actor or component of the world that takes part in cinematics: told of each step of every
// cinematic a player's manager runs, so that it can react without knowing the cinematic.
class QUILLARK_API ICinematicObjectInterface
{
	GENERATED_BODY()

public:
	UFUNCTION(BlueprintNativeEvent, BlueprintCallable, Category = "Cinematic")
	void PreStartCinematic(ACinematicActor* Cinematic);
	virtual void PreStartCinematic_Implementation(ACinematicActor* Cinematic) {}
	UFUNCTION(BlueprintNativeEvent, BlueprintCallable, Category = "Cinematic")
	void StartCinematic(ACinematicActor* Cinematic);
	virtual void StartCinematic_Implementation(ACinematicActor* Cinematic) {}
	UFUNCTION(BlueprintNativeEvent, BlueprintCallable, Category = "Cinematic")
	void RunCinematic(ACinematicActor* Cinematic);
	virtual void RunCinematic_Implementation(ACinematicActor* Cinematic) {}
	UFUNCTION(BlueprintNativeEvent, BlueprintCallable, Category = "Cinematic")
	void SkipCinematic(ACinematicActor* Cinematic);
	virtual void SkipCinematic_Implementation(ACinematicActor* Cinematic) {}
	UFUNCTION(BlueprintNativeEvent, BlueprintCallable, Category = "Cinematic")
	void StopCinematic(ACinematicActor* Cinematic);
	virtual void StopCinematic_Implementation(ACinematicActor* Cinematic) {}
};
