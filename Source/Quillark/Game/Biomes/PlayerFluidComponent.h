#pragma once

#include "CoreMinimal.h"
#include "Delegates/Delegate.h"
#include "Fluid3DComponent.h"
#include "KZWResourceManager.h"
#include "PlayerFluidComponent.generated.h"

class UKZWManagerComponent;
class UKZWResourceManager;

/**
 * The player fluid's simulation: a 128 x 128 x 80 grid of 35-unit voxels that keeps its world
 * rotation while it follows the player. It lends its velocity texture to the GPU particles
 * under FluidVelocityTextureName and publishes its simulated box to them every tick
 * ("Player_Fluid_Min", "Player_Fluid_Max"). While active it takes new grid parameters from
 * "ZRN.Fluid.Player.Modify" on the tick after the variable changes, e.g.
 * "dim=96x96x64 voxelsize=40 vorticity=2 obstaclescale=2".
 */
UCLASS(ClassGroup = (Corvain), meta = (BlueprintSpawnableComponent))
class QUILLARK_API UPlayerFluidComponent : public UFluid3DComponent
{
	GENERATED_BODY()

public:
	// The grid a "ZRN.Fluid.Player.Modify" text asks for.
	struct FPlayerFluidParameters
	{
		int32 DimensionX = 0;
		int32 DimensionY = 0;
		int32 DimensionZ = 0;
		float VoxelSize = 0.f;
		float Vorticity = 0.f;
		EFluidObstacleUpScaleFactor ObstacleUpScaleFactor = EFluidObstacleUpScaleFactor::X1;
	};

	UPlayerFluidComponent();

	virtual void BeginPlay() override;
	virtual void EndPlay(const EEndPlayReason::Type EndPlayReason) override;
	virtual void Activate(bool bReset = false) override;
	virtual void Deactivate() override;
	virtual void TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction) override;

	// Reads the keys the lower-case Text gives over Parameters: "dim=" three integers of 8 to 256
	// joined by one character each, "obstaclescale=" 1, 2 or 4, "voxelsize=" 5 to 200,
	// "vorticity=" 0 to 50. False when a given value is malformed or out of range (one warning
	// naming its key); every value read is still written.
	static bool ParseParameterText(const FString& Text, FPlayerFluidParameters& Parameters);

	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Fluid")
	FName FluidVelocityTextureName = TEXT("G_PlayerFluid3DVelocityTexture");

	UPROPERTY(Transient)
	UKZWResourceManager* ResourceManager = nullptr;
	UPROPERTY(Transient)
	UKZWManagerComponent* CachedKZWMC = nullptr;

	bool AreParametersChanged() const { return bParametersChanged; }

private:
	bool ParseParams(const FString& Text, FPlayerFluidParameters& Parameters) const;
	void ApplyParameterChange();
	void PublishBox();

	FKZWResourceHandle TextureHandle;
	FDelegateHandle ModifyCallback;
	bool bParametersChanged = false;
};
