#pragma once

#include "CoreMinimal.h"
#include "Components/ActorComponent.h"
#include "AnimCurveMovementComponent.generated.h"

class UAnimInstance;
class UAnimMontage;

// Moves its owner forward along its facing by the increments of a float curve of the montage its
// animation instance plays: the curve holds the distance travelled since the montage start, in cm.
UCLASS(ClassGroup = (Corvain), Config = Engine, meta = (BlueprintSpawnableComponent))
class QUILLARK_API UAnimCurveMovementComponent : public UActorComponent
{
	GENERATED_BODY()

public:
	UAnimCurveMovementComponent();
	explicit UAnimCurveMovementComponent(const FObjectInitializer& ObjectInitializer);

	virtual void BeginPlay() override;
	virtual void TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction) override;

	UPROPERTY(EditDefaultsOnly, Category = "AnimCurveMovement")
	FName AnimCurveName = FName(TEXT("MoveDistance"));

	UPROPERTY(Transient)
	UAnimInstance* AnimInstance = nullptr;

	UPROPERTY(Transient)
	float LastCurveValue = 0.f;

	UPROPERTY(Transient)
	UAnimMontage* LastMontage = nullptr;
};
