#pragma once

#include "CoreMinimal.h"
#include "Components/ActorComponent.h"
#include "Game/Automation/DebugCommands_Interface.h"
#include "SetToActorPosition.generated.h"

class AVQEAutomationActor;
class FJsonObject;
class QPAConnectionManager;

// The automation command "SetToActorPosition": Moves the actor "ActorName" to where "TargetActor" stands, turned as it is.
UCLASS(ClassGroup = (Automation), meta = (BlueprintSpawnableComponent))
class QUILLARK_API USetToActorPosition : public UActorComponent, public IDebugCommands_Interface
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
};
