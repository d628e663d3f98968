#pragma once

#include "CoreMinimal.h"
#include "Components/ActorComponent.h"
#include "Game/Automation/DebugCommands_Interface.h"
#include "ExecuteConsoleCommand.generated.h"

class AVQEAutomationActor;
class FJsonObject;
class QPAConnectionManager;

// The automation command "ExecuteConsoleCommand": Runs "ConsoleCommand" as the first local player typed it (the engine's console without one).
UCLASS(ClassGroup = (Automation), meta = (BlueprintSpawnableComponent))
class QUILLARK_API UExecuteConsoleCommand : public UActorComponent, public IDebugCommands_Interface
{
	GENERATED_BODY()

public:
	static const TCHAR* const CommandName;

	virtual void BeginPlay() override;
	virtual bool Action(const QPAConnectionManager* Manager, TSharedPtr<FJsonObject> Request, TSharedPtr<FJsonObject> Reply) override;

	UObject* owner = nullptr;
	AVQEAutomationActor* parent = nullptr;
};
