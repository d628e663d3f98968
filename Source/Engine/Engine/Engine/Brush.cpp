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
	SetRootComponent(BrushComponent);
}
