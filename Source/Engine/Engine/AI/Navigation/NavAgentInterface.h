#pragma once

#include "CoreMinimal.h"
#include "AI/Navigation/NavigationTypes.h"
#include "UObject/Interface.h"
#include "NavAgentInterface.generated.h"

class AActor;

UINTERFACE(MinimalAPI, meta = (CannotImplementInterfaceInBlueprint))
class ENGINE_API UNavAgentInterface : public UInterface
{
	GENERATED_BODY()
};

// Something that moves on navigation data: where it stands, for path queries.
class ENGINE_API INavAgentInterface
{
	GENERATED_BODY()

public:
	// The agent's location on the navigation data (a pawn's feet).
	virtual FVector GetNavAgentLocation() const = 0;
	// The agent's size, by which navigation data is chosen for its queries; "any" by default.
	virtual const FNavAgentProperties& GetNavAgentPropertiesRef() const { return FNavAgentProperties::DefaultProperties; }
	// An offset from the goal actor's location that counts as reaching it.
	virtual FVector GetMoveGoalOffset(const AActor* MovingActor) const { return FVector::ZeroVector; }
};
