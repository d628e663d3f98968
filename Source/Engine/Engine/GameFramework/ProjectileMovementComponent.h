#pragma once

#include "CoreMinimal.h"
#include "GameFramework/MovementComponent.h"
#include "ProjectileMovementComponent.generated.h"

/**
 * Moves its updated component along Velocity under the world's gravity (scaled by
 * ProjectileGravityScale) with a swept move each tick. A blocking hit raises the usual hit
 * events; with bShouldBounce the velocity is then reflected off the hit normal, the normal part
 * scaled by Bounciness and the tangent part by 1 - Friction, and the rest of the step goes on
 * (at most MaxBounceSteps hits a tick); without it the projectile stops. Below
 * BounceVelocityStopSimulatingThreshold after a bounce it stops too.
 */
UCLASS(ClassGroup = (Movement), meta = (BlueprintSpawnableComponent))
class ENGINE_API UProjectileMovementComponent : public UMovementComponent
{
	GENERATED_BODY()

public:
	UProjectileMovementComponent();

	static constexpr int32 MaxBounceSteps = 4;

	virtual void TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction) override;

	// The velocity after a bounce off Hit.
	FVector ComputeBounceVelocity(const FVector& InVelocity, const FHitResult& Hit) const;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Projectile")
	bool bShouldBounce = false;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Projectile")
	float Bounciness = 0.6f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Projectile")
	float Friction = 0.2f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Projectile")
	float ProjectileGravityScale = 1.f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Projectile")
	float BounceVelocityStopSimulatingThreshold = 5.f;
};
