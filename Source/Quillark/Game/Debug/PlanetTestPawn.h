#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Pawn.h"
#include "PlanetTestPawn.generated.h"

class UQuorvaneMovementComponent;
class UQuorvaneSphereComponent;

// The planet test's player: a mini-game sphere moved over its planet, W and S pushing it along the
// world's X axis and D and A along Y (the movement keeps it on the surface).
UCLASS()
class QUILLARK_API APlanetTestPawn : public APawn
{
	GENERATED_BODY()

public:
	APlanetTestPawn();

	virtual void SetupPlayerInputComponent(UInputComponent* PlayerInputComponent) override;
	virtual UPawnMovementComponent* GetMovementComponent() const override;

	UPROPERTY(VisibleAnywhere, Category = "Planet")
	UQuorvaneSphereComponent* Sphere = nullptr;
	UPROPERTY(VisibleAnywhere, Category = "Planet")
	UQuorvaneMovementComponent* Movement = nullptr;

private:
	void MoveForward(float Value);
	void MoveRight(float Value);
};
