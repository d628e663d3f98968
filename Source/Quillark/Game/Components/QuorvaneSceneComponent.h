#pragma once

#include "CoreMinimal.h"
#include "ZRNSceneComponent.h"
#include "QuorvaneSceneComponent.generated.h"

class UQuorvanePlanetComponent;

// A scene component of the arcade mini-game's family that knows its planet; it adds no behaviour.
UCLASS(ClassGroup = (Corvain), meta = (BlueprintSpawnableComponent))
class QUILLARK_API UQuorvaneSceneComponent : public UZRNSceneComponent
{
	GENERATED_BODY()

public:
	UPROPERTY(Transient, BlueprintReadOnly, Category = "Quorvane")
	UQuorvanePlanetComponent* PlanetComponent = nullptr;

protected:
	virtual void OnUpdateTransform(EUpdateTransformFlags UpdateTransformFlags, ETeleportType Teleport) override;
};
