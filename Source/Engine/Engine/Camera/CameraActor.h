/*
 * Declares an actor that creates its camera component during construction and hands it out through
 * a getter.
 */
#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"
#include "CameraActor.generated.h"

class UCameraComponent;

// A placed camera: an actor whose root is its camera component.
UCLASS(Blueprintable)
class ENGINE_API ACameraActor : public AActor
{
	GENERATED_BODY()

public:
	ACameraActor();
	explicit ACameraActor(const FObjectInitializer& ObjectInitializer);

	UCameraComponent* GetCameraComponent() const { return CameraComponent; }

	static const FName CameraComponentName;

private:
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "CameraActor", meta = (AllowPrivateAccess = "true"))
	UCameraComponent* CameraComponent = nullptr;

	// For the constructors only: CreateDefaultSubobject may not be called once the object has been
	// constructed.
	void ConstructCamera();
};
