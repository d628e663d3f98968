/*
 * Keeps a fluid grid's settings and adds the component to its world's simulation list or takes it
 * out. BeginPlay, EndPlay, Activate and Deactivate change one condition each and then call
 * UpdateSimulationRegistration. That method looks at bPlaying and IsActive together, so an
 * activation before play has no effect on the list until BeginPlay.
 */
#include "Fluid3DComponent.h"

#include "Engine/Texture.h"
#include "FluidWorldSubsystem.h"

UFluid3DComponent::UFluid3DComponent()
{
	VelocityTexture = CreateDefaultSubobject<UTexture>(TEXT("VelocityTexture"));
	bAutoActivate = true;
}

void UFluid3DComponent::BeginPlay()
{
	Super::BeginPlay();
	bPlaying = true;
	UpdateSimulationRegistration();
}

void UFluid3DComponent::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
	// Cleared before the update so that a component still active at this point takes the remove
	// branch.
	bPlaying = false;
	UpdateSimulationRegistration();
	Super::EndPlay(EndPlayReason);
}

void UFluid3DComponent::Activate(bool bReset)
{
	Super::Activate(bReset);
	UpdateSimulationRegistration();
}

void UFluid3DComponent::Deactivate()
{
	Super::Deactivate();
	UpdateSimulationRegistration();
}

void UFluid3DComponent::ModifyComponent(int32 InDimensionX, int32 InDimensionY, int32 InDimensionZ, EFluidObstacleUpScaleFactor InObstacleUpScaleFactor)
{
	DimensionX = FMath::Max(InDimensionX, 1);
	DimensionY = FMath::Max(InDimensionY, 1);
	DimensionZ = FMath::Max(InDimensionZ, 1);
	ObstacleUpScaleFactor = InObstacleUpScaleFactor;
	++ModifyCount;
}

FBox UFluid3DComponent::GetBox() const
{
	// Half the grid's size: 64 cells of 20 units span 1280, so 640 to each side. Rotation and
	// scale play no part.
	const FVector Extent = FVector(DimensionX, DimensionY, DimensionZ) * (VoxelSize * 0.5f);
	const FVector Centre = GetComponentLocation();
	return FBox(Centre - Extent, Centre + Extent);
}

void UFluid3DComponent::UpdateSimulationRegistration()
{
	UFluidWorldSubsystem* Subsystem = UFluidWorldSubsystem::Get(this);
	if (Subsystem == nullptr)
	{
		return;
	}
	if (bPlaying && IsActive())
	{
		// AddUnique behind this keeps repeated calls at one entry.
		Subsystem->AddSimulation(this);
	}
	else
	{
		Subsystem->RemoveSimulation(this);
	}
}
