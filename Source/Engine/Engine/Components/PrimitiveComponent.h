#pragma once

#include "CoreMinimal.h"
#include "Components/SceneComponent.h"
#include "PrimitiveComponent.generated.h"

// A scene component with a shape; collision queries come with the collision world.
UCLASS(ClassGroup = (Engine))
class ENGINE_API UPrimitiveComponent : public USceneComponent
{
	GENERATED_BODY()

public:
	UPrimitiveComponent();
	explicit UPrimitiveComponent(const FObjectInitializer& ObjectInitializer);

	UPROPERTY(EditAnywhere, Category = "Collision")
	FName CollisionProfileName = TEXT("BlockAll");

	UPROPERTY(EditAnywhere, Category = "Collision")
	bool bGenerateOverlapEvents = true;

	void SetCollisionProfileName(FName InCollisionProfileName) { CollisionProfileName = InCollisionProfileName; }
	FName GetCollisionProfileName() const { return CollisionProfileName; }
	void SetGenerateOverlapEvents(bool bInGenerateOverlapEvents) { bGenerateOverlapEvents = bInGenerateOverlapEvents; }
	bool GetGenerateOverlapEvents() const { return bGenerateOverlapEvents; }
};
