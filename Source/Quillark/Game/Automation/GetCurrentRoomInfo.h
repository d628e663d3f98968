#pragma once

#include "CoreMinimal.h"
#include "Components/ActorComponent.h"
#include "Game/Automation/DebugCommands_Interface.h"
#include "GetCurrentRoomInfo.generated.h"

class AVQEAutomationActor;
class FJsonObject;
class QPAConnectionManager;

// The automation command "GetCurrentRoomInfo": The local player's room: its index, name, lockdown and cleared state, its enemies (counted by what they count towards) and its doors.
UCLASS(ClassGroup = (Automation), meta = (BlueprintSpawnableComponent))
class QUILLARK_API UGetCurrentRoomInfo : public UActorComponent, public IDebugCommands_Interface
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
