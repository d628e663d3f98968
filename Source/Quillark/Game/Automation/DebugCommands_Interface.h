#pragma once

#include "CoreMinimal.h"
#include "Templates/SharedPointer.h"
#include "UObject/Interface.h"
#include "DebugCommands_Interface.generated.h"

class AActor;
class AVQEAutomationActor;
class FJsonObject;
class UActorComponent;
class FJsonValueObject;
class QPAConnectionManager;

UINTERFACE(MinimalAPI)
class UDebugCommands_Interface : public UInterface
{
	GENERATED_BODY()
};

// One automation command: Action reads the request's body and fills the reply's.
class QUILLARK_API IDebugCommands_Interface
{
	GENERATED_BODY()

public:
	virtual bool Action(const QPAConnectionManager* Manager, TSharedPtr<FJsonObject> Request, TSharedPtr<FJsonObject> Reply) { return true; }

	// The actor as the tool sees it: name, description, position, rotation, and what it is as a
	// collectible or a door.
	TSharedRef<FJsonValueObject> CreateActorJson(const AActor* Actor);
	// The first actor of Context's world whose name contains Name (any case); none for an empty
	// name, which every name would contain.
	AActor* GetActorByName(const AActor* Context, FString Name);

protected:
	// Every command's begin play: finds the automation actor that owns Component and, unless a
	// command of that name is there already, registers this command in its command manager.
	// Nothing for a class default object or a component not on an automation actor.
	void RegisterCommand(UActorComponent& Component, const TCHAR* Name, UObject*& OutOwner, AVQEAutomationActor*& OutParent);
	// The position commands' move: the actor "ActorName" to "Position" (added to where it stands
	// when bRelative), turned to "Rotation" (a direction) or as it is; through Parent's
	// SetPositionC when there is one. False, and nothing moves, without the actor or a readable
	// position.
	bool MoveActorFromRequest(const AActor* Context, AVQEAutomationActor* Parent, const TSharedPtr<FJsonObject>& Request, bool bRelative);
};
