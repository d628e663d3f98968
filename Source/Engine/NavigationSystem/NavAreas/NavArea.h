#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "NavArea.generated.h"

/**
 * A kind of ground for navigation: what crossing it costs and the flags its polygons carry
 * (query filters include or exclude polygons by those flags). Areas are used through their
 * class defaults; navigation data gives each class it meets an area id of its own.
 */
UCLASS(Abstract, Config = Engine, Blueprintable)
class NAVIGATIONSYSTEM_API UNavArea : public UObject
{
	GENERATED_BODY()

public:
	UNavArea();
	explicit UNavArea(const FObjectInitializer& ObjectInitializer);

	// Cost of one unit of travel inside the area.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "NavArea")
	float DefaultCost = 1.f;

	// Cost paid once on entering the area.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "NavArea")
	float FixedAreaEnteringCost = 0.f;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "NavArea")
	FColor DrawColor = FColor(0, 0, 255);

	// Called on the class default before navigation data first uses the area.
	virtual void InitializeArea() {}

	uint16 GetAreaFlags() const { return AreaFlags; }
	float GetDefaultCost() const { return DefaultCost; }
	bool IsNullArea() const { return AreaFlags == 0; }

protected:
	// The flags the area's polygons carry; 0 marks an area nothing can walk.
	uint16 AreaFlags = 1;
};
