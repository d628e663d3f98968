/*
 * Declares the actor component that answers the name search: BeginPlay registers it, and Action
 * handles each request.
 */
#pragma once

#include "CoreMinimal.h"
#include "Components/ActorComponent.h"
#include "Game/Automation/DebugCommands_Interface.h"
#include "GetActorsContaining.generated.h"

class AVQEAutomationActor;
class FJsonObject;
class QPAConnectionManager;

// The automation command "GetActorsContaining": Describes every actor whose name contains "Contains" (any case).
UCLASS(ClassGroup = (Automation), meta = (BlueprintSpawnableComponent))
class QUILLARK_API UGetActorsContaining : public UActorComponent, public IDebugCommands_Interface
{
	GENERATED_BODY()

public:
	static const TCHAR* const CommandName;

	virtual void BeginPlay() override;
	virtual bool Action(const QPAConnectionManager* Manager, TSharedPtr<FJsonObject> Request, TSharedPtr<FJsonObject> Reply) override;

	// RegisterCommand fills both pointers at begin play, so they are null before that. UPROPERTY
	// lets the garbage collector see the references.
	UPROPERTY()
	UObject* owner = nullptr;
	UPROPERTY()
	AVQEAutomationActor* parent = nullptr;
};
