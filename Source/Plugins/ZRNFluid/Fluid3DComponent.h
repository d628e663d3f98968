#pragma once

#include "CoreMinimal.h"
#include "Components/SceneComponent.h"
#include "FluidTypes.h"
#include "Fluid3DComponent.generated.h"

class UTexture;

/*
 * A 3-D fluid simulation on a grid of DimensionX x DimensionY x DimensionZ cells of VoxelSize,
 * centred on the component. While it is active and plays it counts as one of its world's
 * simulations. The simulation itself is outside this system: the component keeps its grid
 * settings and hands out its velocity texture (an identity only).
 */
UCLASS(ClassGroup = (Rendering), meta = (BlueprintSpawnableComponent))
class ZRNFLUID_API UFluid3DComponent : public USceneComponent
{
	GENERATED_BODY()

public:
	UFluid3DComponent();

	virtual void BeginPlay() override;
	virtual void EndPlay(const EEndPlayReason::Type EndPlayReason) override;
	virtual void Activate(bool bReset = false) override;
	virtual void Deactivate() override;

	// A new grid; dimensions below 1 are taken as 1.
	void ModifyComponent(int32 InDimensionX, int32 InDimensionY, int32 InDimensionZ, EFluidObstacleUpScaleFactor InObstacleUpScaleFactor);
	void SetVoxelSize(float InVoxelSize) { VoxelSize = InVoxelSize; }
	void SetVorticity(float InVorticity) { Vorticity = InVorticity; }
	void SetVorticityEnabled(bool bEnabled) { bVorticityEnabled = bEnabled; }

	int32 GetDimensionX() const { return DimensionX; }
	int32 GetDimensionY() const { return DimensionY; }
	int32 GetDimensionZ() const { return DimensionZ; }
	float GetVoxelSize() const { return VoxelSize; }
	float GetVorticity() const { return Vorticity; }
	bool IsVorticityEnabled() const { return bVorticityEnabled; }
	EFluidObstacleUpScaleFactor GetObstacleUpScaleFactor() const { return ObstacleUpScaleFactor; }
	// How many times the grid was made anew.
	int32 GetModifyCount() const { return ModifyCount; }

	UTexture* GetTexture() const { return VelocityTexture; }
	// The simulated box in world space.
	FBox GetBox() const;

protected:
	UPROPERTY(EditAnywhere, Category = "Fluid")
	int32 DimensionX = 64;
	UPROPERTY(EditAnywhere, Category = "Fluid")
	int32 DimensionY = 64;
	UPROPERTY(EditAnywhere, Category = "Fluid")
	int32 DimensionZ = 64;
	UPROPERTY(EditAnywhere, Category = "Fluid")
	float VoxelSize = 20.f;
	UPROPERTY(EditAnywhere, Category = "Fluid")
	float Vorticity = 0.f;
	UPROPERTY(EditAnywhere, Category = "Fluid")
	bool bVorticityEnabled = false;
	UPROPERTY(EditAnywhere, Category = "Fluid")
	EFluidObstacleUpScaleFactor ObstacleUpScaleFactor = EFluidObstacleUpScaleFactor::X1;

private:
	void UpdateSimulationRegistration();

	UPROPERTY(Transient)
	UTexture* VelocityTexture = nullptr;
	int32 ModifyCount = 0;
	bool bPlaying = false;
};
