#pragma once

#include "CoreMinimal.h"
#include "Components/ActorComponent.h"
#include "Game/Automation/DebugCommands_Interface.h"
#include "SetControllerRotation.generated.h"

class APlayerController;
class AVQEAutomationActor;
class FJsonObject;
class QPAConnectionManager;

// The automation command "SetControllerRotation": Turns the first local player controller to "Rotation" (a direction), plus the rotation of the actor "CopyFromActorName" when given.
UCLASS(ClassGroup = (Automation), meta = (BlueprintSpawnableComponent))
class QUILLARK_API USetControllerRotation : public UActorComponent, public IDebugCommands_Interface
{
	GENERATED_BODY()

public:
	static const TCHAR* const CommandName;

	virtual void BeginPlay() override;
	virtual bool Action(const QPAConnectionManager* Manager, TSharedPtr<FJsonObject> Request, TSharedPtr<FJsonObject> Reply) override;

	UPROPERTY()
	UObject* owner = nullptr;
	UPROPERTY()
	AVQEAutomationActor* parent = nullptr;

private:
	// The Index-th player controller of the world whose player is local, from 0.
	APlayerController* GetLocalPlayerController(int32 Index) const;
};
