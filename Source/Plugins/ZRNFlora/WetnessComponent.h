#pragma once

#include "CoreMinimal.h"
#include "Components/SceneComponent.h"
#include "WetnessComponent.generated.h"

/**
 * How wet a room's surfaces look: a dryness-wetness value (below 0 reads as unset) over the
 * room's collision triangles. The surface shading is outside this system: the component keeps
 * the value and the triangles it was given.
 */
UCLASS(ClassGroup = (ZRN), meta = (BlueprintSpawnableComponent))
class ZRNFLORA_API UWetnessComponent : public USceneComponent
{
	GENERATED_BODY()

public:
	UFUNCTION(BlueprintCallable, Category = "Wetness")
	void SetDrynessWetness(float Value) { DrynessWetness = Value; }
	UFUNCTION(BlueprintPure, Category = "Wetness")
	float GetDrynessWetness() const { return DrynessWetness; }

	// Three vertices a triangle; bWorldSpace says they are placed already (else component-local).
	void SetTriangleVertices(const TArray<FVector>& Vertices, bool bWorldSpace);
	const TArray<FVector>& GetTriangleVertices() const { return TriangleVertices; }
	bool AreTrianglesInWorldSpace() const { return bTrianglesInWorldSpace; }

private:
	float DrynessWetness = -1.f;
	TArray<FVector> TriangleVertices;
	bool bTrianglesInWorldSpace = false;
};
