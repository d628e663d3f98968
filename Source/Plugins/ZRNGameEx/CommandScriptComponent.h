#pragma once

#include "CoreMinimal.h"
#include "CommandScriptRunner.h"
#include "Components/SceneComponent.h"
#include "Templates/SubclassOf.h"
#include "CommandScriptComponent.generated.h"

class UCommandScript;
class UCommandScriptParameters;

/*
 * Runs one command script for the actor that carries it, from the component's place: the script
 * class and what it starts with are set on the component, a run is started with a seed (the same
 * seed gives the same run on every machine) and stopped at will.
 */
UCLASS(ClassGroup = (ZRN), meta = (BlueprintSpawnableComponent))
class ZRNGAMEEX_API UCommandScriptComponent : public USceneComponent
{
	GENERATED_BODY()

public:
	// Starts the script through the world's command-script manager; false when there is no
	// manager, no script or it does not compile. A run already going is stopped first.
	UFUNCTION(BlueprintCallable, Category = "CommandScript")
	bool RunScript(int32 Seed);

	// Ends the script's commands; bullets it still tracks keep their events.
	UFUNCTION(BlueprintCallable, Category = "CommandScript")
	void StopScript();

	// Whether the script's own commands are still running.
	UFUNCTION(BlueprintPure, Category = "CommandScript")
	bool IsScriptRunning() const;

	virtual void EndPlay(const EEndPlayReason::Type EndPlayReason) override;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "CommandScript")
	TSubclassOf<UCommandScript> Script;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Instanced, Category = "CommandScript")
	UCommandScriptParameters* Parameters = nullptr;

private:
	TSharedPtr<FCommandScriptRunner> Runner;
};
