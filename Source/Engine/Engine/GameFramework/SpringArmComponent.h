#pragma once

#include "CoreMinimal.h"
#include "Components/SceneComponent.h"
#include "SpringArmComponent.generated.h"

// An arm from its component's place (plus TargetOffset, in world space) back along the view
// rotation by TargetArmLength, ending at SocketOffset in the arm's frame: where a camera at its
// end sits. Nothing sweeps or lags here.
UCLASS(ClassGroup = Camera, meta = (BlueprintSpawnableComponent))
class ENGINE_API USpringArmComponent : public USceneComponent
{
	GENERATED_BODY()

public:
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Camera")
	float TargetArmLength = 300.f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Camera")
	FVector SocketOffset = FVector::ZeroVector;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Camera")
	FVector TargetOffset = FVector::ZeroVector;

	// Whether the arm would shorten against what blocks it: kept, nothing sweeps here.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Camera")
	bool bDoCollisionTest = true;

	// The arm's end for a view rotation.
	FVector GetArmEnd(const FRotator& ViewRotation) const;

	// The socket at the arm's end: a child attached to it sits at GetArmEnd of the arm's own
	// rotation, turned with the arm.
	static const FName SocketName;
	virtual FTransform GetSocketTransform(FName InSocketName) const override;
	virtual bool DoesSocketExist(FName InSocketName) const override { return InSocketName == SocketName; }
};
