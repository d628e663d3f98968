#pragma once

#include "CoreMinimal.h"
#include "GameFramework/SpringArmComponent.h"
#include "ZRNCameraSpringArmComponent.generated.h"

// The in-house camera arm: modifiers add to its arm length and socket height each frame, and it
// rebuilds both from its own settings (BaseArmLength, BaseSocketOffset) at the start of each of its
// ticks, so the additions never pile up.
UCLASS(ClassGroup = Camera, meta = (BlueprintSpawnableComponent))
class ZRNCAMERA_API UZRNCameraSpringArmComponent : public USpringArmComponent
{
	GENERATED_BODY()

public:
	UZRNCameraSpringArmComponent();

	virtual void BeginPlay() override;
	virtual void TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction) override;

	// A modifier's addition, scaled by the modification alpha.
	void AddArmLength(float Length) { TargetArmLength += Length * ModificationAlpha; }
	void AddSocketOffsetZ(float Height) { SocketOffset.Z += Height * ModificationAlpha; }
	// Back to the arm's own settings.
	void ResetAdditions();

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Camera")
	float BaseArmLength = 300.f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Camera")
	FVector BaseSocketOffset = FVector::ZeroVector;

	// How much of the modifiers' additions the arm takes (1 all, 0 none): a view that owns the
	// arm (first person) fades them out.
	UPROPERTY(Transient, BlueprintReadWrite, Category = "Camera")
	float ModificationAlpha = 1.f;
};
