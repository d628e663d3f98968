#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"
#include "NavigationObjectBase.generated.h"

class UCapsuleComponent;

// A placed marker with the size of a standing character: its capsule is its root.
UCLASS(Abstract)
class ENGINE_API ANavigationObjectBase : public AActor
{
	GENERATED_BODY()

public:
	ANavigationObjectBase();

	UCapsuleComponent* GetCapsuleComponent() const { return CapsuleComponent; }

private:
	UPROPERTY(VisibleAnywhere, Category = "Collision")
	UCapsuleComponent* CapsuleComponent = nullptr;
};
