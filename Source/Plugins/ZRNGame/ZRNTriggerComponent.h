#pragma once

#include "CoreMinimal.h"
#include "ZRNActorComponent.h"
#include "ZRNTriggerComponent.generated.h"

class UPrimitiveComponent;

// The in-house trigger: marks which of its owner's shapes is the trigger area, by name.
UCLASS(ClassGroup = (ZRN), meta = (BlueprintSpawnableComponent))
class ZRNGAME_API UZRNTriggerComponent : public UZRNActorComponent
{
	GENERATED_BODY()

public:
	// The name of the owner's component that is the trigger's shape; None: no shape of its own.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Trigger")
	FName ShapeName;

	// The owner's primitive component named ShapeName, or null.
	UFUNCTION(BlueprintPure, Category = "Trigger")
	UPrimitiveComponent* GetShapeComponent() const;
};
