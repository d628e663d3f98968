/*
 * Keeps the atmosphere component in a private reflected pointer, which the constructor fills and
 * the getter hands out; being a property, it is visible to the garbage collector.
 */
#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"
#include "SkyAtmosphere.generated.h"

class USkyAtmosphereComponent;

// A placed sky atmosphere: an actor around its atmosphere component.
UCLASS(ClassGroup = Rendering)
class ENGINE_API ASkyAtmosphere : public AActor
{
	GENERATED_BODY()

public:
	ASkyAtmosphere();

	USkyAtmosphereComponent* GetComponent() const { return SkyAtmosphereComponent; }

private:
	UPROPERTY(Category = "Atmosphere", VisibleAnywhere, BlueprintReadOnly, meta = (AllowPrivateAccess = "true"))
	USkyAtmosphereComponent* SkyAtmosphereComponent = nullptr;
};
