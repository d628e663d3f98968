#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"
#include "Brush.generated.h"

class UBrushComponent;

// An actor whose shape is its brush (see UBrushComponent): placed in levels, sized by its scale.
UCLASS(Blueprintable)
class ENGINE_API ABrush : public AActor
{
	GENERATED_BODY()

public:
	ABrush();
	explicit ABrush(const FObjectInitializer& ObjectInitializer);

	UBrushComponent* GetBrushComponent() const { return BrushComponent; }

protected:
	UPROPERTY(Category = "Collision", VisibleAnywhere, BlueprintReadOnly)
	UBrushComponent* BrushComponent = nullptr;

private:
	void CreateBrushComponent();
};
