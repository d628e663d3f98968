#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "WorldSubsystem.generated.h"

class UWorld;

// State that lives exactly as long as one world: the world makes a subsystem the first time it
// is asked for it (UWorld::GetSubsystem) and deinitialises every subsystem when it is cleaned up,
// before FWorldDelegates::OnWorldCleanup. A world that is tearing down makes none. Subsystems are
// how recorders and plug-in stand-ins keep what two worlds were asked apart.
UCLASS(Abstract)
class ENGINE_API UWorldSubsystem : public UObject
{
	GENERATED_BODY()

public:
	virtual void Initialize() {}
	virtual void Deinitialize() {}

	virtual UWorld* GetWorld() const override;
};
