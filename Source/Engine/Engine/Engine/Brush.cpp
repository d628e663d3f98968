#include "Engine/Brush.h"

#include "Components/BrushComponent.h"

ABrush::ABrush()
{
	CreateBrushComponent();
}

ABrush::ABrush(const FObjectInitializer& ObjectInitializer)
	: AActor(ObjectInitializer)
{
	CreateBrushComponent();
}

void ABrush::CreateBrushComponent()
{
	BrushComponent = CreateDefaultSubobject<UBrushComponent>(TEXT("BrushComponent0"));
	// A brush is level geometry: it stays where it is placed, so characters standing on it move
	// in world space (a movable base would make their moves relative to it, which a network
	// peer cannot follow, as it knows the brush by no net id).
	BrushComponent->SetMobility(EComponentMobility::Static);
	SetRootComponent(BrushComponent);
}
