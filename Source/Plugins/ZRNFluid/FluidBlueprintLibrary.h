#pragma once

#include "CoreMinimal.h"
#include "Kismet/BlueprintFunctionLibrary.h"
#include "FluidBlueprintLibrary.generated.h"

// Pushes into the world's fluid simulation. Index picks a simulation volume; -1 means all.
// A push without a world does nothing.
UCLASS()
class ZRNFLUID_API UFluidBlueprintLibrary : public UBlueprintFunctionLibrary
{
	GENERATED_BODY()

public:
	UFUNCTION(BlueprintCallable, Category = "Fluid", meta = (WorldContext = "WorldContextObject"))
	static void AddRadialImpulse(const UObject* WorldContextObject, FVector Location, float Radius, float Strength, int32 Index = -1);

	UFUNCTION(BlueprintCallable, Category = "Fluid", meta = (WorldContext = "WorldContextObject"))
	static void AddDirectionalImpulse(const UObject* WorldContextObject, FVector Location, FVector Direction, float Radius, float Strength, int32 Index = -1);

	// Along the segment from Start to End.
	UFUNCTION(BlueprintCallable, Category = "Fluid", meta = (WorldContext = "WorldContextObject"))
	static void AddDirectionalImpulseCylinder(const UObject* WorldContextObject, FVector Start, FVector End, float Radius, float Strength, int32 Index = -1);
};
