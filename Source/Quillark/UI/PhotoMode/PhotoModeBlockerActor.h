#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"
#include "PhotoModeBlockerActor.generated.h"

class ACharacter;
class UCapsuleComponent;
class USceneComponent;

/*
 * Capsules shaped roughly after one character's physics bodies, one a body shape at its bone,
 * that stop the photo camera's sphere before it enters the character. They answer only the
 * camera's sweeps (they block the vehicle channel and nothing else).
 */
UCLASS(Blueprintable)
class QUILLARK_API APhotoModeBlockerActor : public AActor
{
	GENERATED_BODY()

public:
	APhotoModeBlockerActor();

	// One capsule a shape of each body of the character's skeletal mesh's physics asset.
	virtual void CreateCollisionsForCharacter(ACharacter* Character);

	const TArray<UCapsuleComponent*>& GetCapsules() const { return Capsules; }

	UPROPERTY(EditAnywhere, Category = "PhotoMode")
	float CollisionScale = 2.5f;

protected:
	virtual UCapsuleComponent* NewCapsuleComponent(const FVector& Location, const FRotator& Rotation, float Radius, float HalfHeight);

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "PhotoMode")
	USceneComponent* RootComp = nullptr;

private:
	UPROPERTY(Transient)
	TArray<UCapsuleComponent*> Capsules;
	int32 CapsuleCounter = 0;
};
